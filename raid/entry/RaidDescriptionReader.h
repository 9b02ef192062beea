#pragma once

#include "data/Forward.h"
#include "platform/assets/Forward.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Menu {

// The raid's description asset as the catalogue holds it: a template whose
// root carries a `RaidDescriptionAsset` component naming its page pictures
// ("pictures"). The pages load from the catalogue; a page whose picture is
// missing stays a page without a picture.
class RaidDescriptionReader {
public:
    static constexpr char const* ComponentType = "RaidDescriptionAsset";

    // The page pictures' names in page order; none (and a log line) when the
    // template lacks the component.
    static std::vector<std::string> PageNames(platform::assets::ObjectTemplate const& description);
    // Loads every page picture, then calls `done` with the pages (null when
    // the template names none).
    static void Load(platform::assets::ObjectTemplate const& description, std::function<void(std::shared_ptr<Data::RaidDescriptionAsset>)> done);
};

}

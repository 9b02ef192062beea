#pragma once

#include <string_view>

namespace Brenmar::Data {

// The platform's page opener for the application's store page.
class StorePageOpener {
public:
    virtual ~StorePageOpener() = default;
    virtual void OpenUrl(std::string_view url) = 0;
};

}

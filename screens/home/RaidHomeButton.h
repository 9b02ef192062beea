#pragma once

#include "platform/engine/Forward.h"

#include <memory>

namespace Brenmar::Data {
class BadgeInfo;
}

namespace Brenmar::Menu {

// The face of home's raid button, drawn by the raid room from the badge
// record (phase, next countdown). Home calls it; the raid screens install
// theirs. The plain form leaves the button as its template made it.
class RaidHomeButton {
public:
    virtual ~RaidHomeButton() = default;
    // `button` is home's raid button; called whenever home redraws its badges.
    virtual void Setup(platform::engine::SceneObject& /*button*/, std::shared_ptr<Data::BadgeInfo> const& /*badge*/) { }
    // Home hides the button while it enters, until the badges answer.
    virtual void Hide(platform::engine::SceneObject& /*button*/) { }
};

}

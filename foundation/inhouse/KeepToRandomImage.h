#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"

#include <optional>
#include <vector>

namespace Pellorin {

// Shows a random sprite on the image of its object when created, and every
// `interval` seconds while enabled (the loop restarts each time the object
// is enabled). When no candidate differs from the current sprite, the image
// keeps its sprite rather than going blank.
class KeepToRandomImage : public platform::engine::Component {
public:
    float interval { 1.0f };
    std::vector<platform::ui::Sprite> sprites;

    std::optional<platform::ui::Sprite> GetRandomSprite() const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    static platform::engine::Routine Working(KeepToRandomImage* self);
    void ShowRandomSprite();

    platform::engine::Ref<platform::ui::Image> imageTarget;
    platform::engine::RoutineHandle onWorking;
};

}

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"

#include <vector>

namespace Pellorin {

// Animates the character on a connecting panel: shows `sprites` in turn,
// each for `intervalFrame` rendered frames. Disabling stops the animation;
// enabling starts the count again from the sprite that comes next.
class ConnectingCharacterPanel : public platform::engine::Component {
public:
    int intervalFrame { 15 };
    std::vector<platform::ui::Sprite> sprites;
    platform::engine::Ref<platform::ui::Image> imageTarget;
    int index { 0 };
    platform::engine::RoutineHandle onWorking;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    static platform::engine::Routine Animate(ConnectingCharacterPanel* panel);
    void ShowCurrent();
};

}

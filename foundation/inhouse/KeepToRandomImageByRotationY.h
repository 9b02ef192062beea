#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Pellorin {

// Changes the image of its object to a random sprite each time the image's
// world y angle turns past the next of `rotationYs` (used in turn), so a
// spinning card shows a new face at each threshold. Like KeepToRandomImage,
// the image keeps its sprite when no candidate differs.
class KeepToRandomImageByRotationY : public platform::engine::Component {
public:
    std::vector<float> rotationYs;
    std::vector<platform::ui::Sprite> sprites;

    std::optional<platform::ui::Sprite> GetRandomSprite() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    float CurrentRotationY() const;

    platform::engine::Ref<platform::ui::Image> imageTarget;
    float prevRotationY { 0.0f };
    std::int32_t currentStep { 0 };
};

}

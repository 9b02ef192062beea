#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace Brenmar::Menu {

// One entry of the picture book's grids: a unit or an enemy, grey when the
// player never owned or never defeated it. A copy of its template per entry,
// named "Icon_{id}".
class PictureBookCharacterIcon : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/PictureBookCharacterIcon";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ImageBase = "ImageBase";
        static constexpr std::string_view ImageIcon = "ImageIcon";
        static constexpr std::string_view ImageFrame = "ImageFrame";
        static constexpr std::string_view ImageUnitRarity = "ImageUnitRarity";
        static constexpr std::array All { ImageBase, ImageIcon, ImageFrame, ImageUnitRarity };
    };

    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::ui::Image> imageUnitRarity;
    platform::engine::Ref<platform::ui::Image> imageBase;
    platform::engine::Ref<platform::ui::Image> imageFrame;
    platform::engine::Ref<platform::ui::ImageEffect> effectIcon;
    platform::engine::Ref<platform::ui::ImageEffect> effectBase;
    float glayColorFactor { 0.6f };
    std::function<void()> onTapped;

    // A copy of the template under `parent`, its button bound to OnTapped;
    // null (logged) when the package lacks it.
    static PictureBookCharacterIcon* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent);

    void Setup(Data::UnitData const& data, bool isGray, std::function<void()> tapped);
    void Setup(Data::EnemyData const& data, bool isGray, std::function<void()> tapped);
    // The tap sound, then the callback; nothing without one.
    void OnTapped();

private:
    void SetGray(bool gray);
};

}

#pragma once

#include "data/Forward.h"
#include "data/master/EnhanceType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class EnhanceData;
}

namespace Brenmar::Menu {

// One of the hero status screen's five enhancement buttons: its status's
// level ("MAX" past the last row), a marker while it can still rise, and a
// tap that opens the confirmation dialog and, once confirmed, the
// enhancement, its effect and the result view.
class EnhanceStatusIcon : public platform::engine::Component {
public:
    static constexpr char const* ClassName = "EnhanceStatusIcon";
    static constexpr char const* TemplatePath = "Menu/EnhanceStatusIcon";
    struct Bind {
        static constexpr std::string_view ImageCanEnhance = "ImageCanEnhance";
        static constexpr std::string_view ImageIcon = "ImageIcon";
        static constexpr std::string_view TextLevel = "TextLevel";
        static constexpr std::array All { ImageCanEnhance, ImageIcon, TextLevel };
    };
    // A button is named "EnhanceStatusIcon_" + its type's name ("Hp", ...).
    static std::string ObjectName(Data::EnhanceType type);
    static constexpr std::string_view MaxLevelMessage = "最大Lvに到達しているためこれ以上強化できません。";
    static constexpr std::int32_t MessageSize = 35;

    platform::engine::Ref<platform::ui::Image> imageCanEnhance;
    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::ui::Text> textLevel;
    Data::EnhanceType enhanceType { Data::EnhanceType::Hp };
    std::function<void()> onEnhanced;
    std::shared_ptr<Data::EnhanceData> baseEnhanceData;
    std::vector<std::shared_ptr<Data::EnhanceData>> enhanceDatas;
    bool isLevelMax { false };
    bool isLevelCap { false };

    bool CanEnahce() const { return !isLevelMax && !isLevelCap; }

    // A new button of `type` under `parent`, or null without the template.
    static EnhanceStatusIcon* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent, Data::EnhanceType type);
    void Setup(std::function<void()> onEnhanced);
    void UpdateUIParts();
    void OnEnhanceButtonTapped();
    void OpenEnhanceConfirmDialog();

    static void RegisterTemplate(platform::engine::Engine& engine);
};

}

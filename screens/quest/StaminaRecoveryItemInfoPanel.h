#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Data {
class UserInfo;
}

namespace Brenmar::Menu {

class IRaidRecoveryStaminaDialog;

// One way to refill stamina: a stamina potion (one at a time) or the gems'
// full refill. Given the raid's BP dialog, a potion row chooses with a
// stepper how many raid potions to use instead.
class StaminaRecoveryItemInfoPanel : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/StaminaRecoveryItemInfoPanel";
    struct Bind {
        static constexpr std::string_view ImageIcon = "ImageIcon";
        static constexpr std::string_view ImageGem = "ImageGem";
        static constexpr std::string_view TextName = "TextName";
        static constexpr std::string_view TextCount = "TextCount";
        static constexpr std::string_view TextDescritpion = "TextDescritpion";
        static constexpr std::string_view TextCost = "TextCost";
        static constexpr std::string_view ButtonItemUse = "ButtonItemUse";
        static constexpr std::string_view ButtonBack = "ButtonBack";
        static constexpr std::string_view ButtonNext = "ButtonNext";
        static constexpr std::array All { ImageIcon, ImageGem, TextName, TextCount, TextDescritpion, TextCost, ButtonItemUse, ButtonBack,
            ButtonNext };
    };
    static constexpr std::int32_t MaxItemCostAtOnce = 5;

    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::ui::Image> imageGem;
    platform::engine::Ref<platform::ui::Text> textName;
    platform::engine::Ref<platform::ui::Text> textCount;
    platform::engine::Ref<platform::ui::Text> textDescritpion;
    platform::engine::Ref<platform::ui::Text> textCost;
    platform::engine::Ref<platform::ui::Button> buttonItemUse;
    platform::engine::Ref<platform::ui::Button> buttonBack;
    platform::engine::Ref<platform::ui::Button> buttonNext;

    // `None` (0) for the gem row.
    std::int32_t itemId { 0 };
    std::function<void()> onUsed;
    std::shared_ptr<Data::UserInfo> userInfo;
    std::int32_t maxItemCost { MaxItemCostAtOnce };
    std::int32_t nowItemCost { 1 };
    // Set in raid mode only; the raid dialog outlives its rows.
    IRaidRecoveryStaminaDialog* raidDialog { nullptr };

    bool IsRaidRecovery() const { return raidDialog != nullptr; }

    static std::string OwnedText(std::int32_t count);
    static std::string CostText(std::int32_t count);
    static std::string GemDescriptionText(std::int32_t maxStamina);

    void SetupItem(Data::ItemData const& item, std::function<void()> onUsed, IRaidRecoveryStaminaDialog* raidDialog = nullptr);
    void SetupGem(std::function<void()> onUsed);
    void UpdateItemCostShow();
    void OnRecoveryStaminaButtonTapped();
    void OnBackButtonTapped();
    void OnNextButtonTapped();

    // A row from the package's template under `parent`, or null.
    static StaminaRecoveryItemInfoPanel* Create(platform::engine::Engine& engine, platform::engine::SceneObject& parent);

private:
    void Setup(std::int32_t id, std::function<void()> used, IRaidRecoveryStaminaDialog* raid);
};

}

#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class BonusUpDialogData;

// The bonus period's rates for experience and enhancement material, with
// the time left; it keeps the badge record it was opened with.
class BonusUpDialog : public DialogBase<BonusUpDialog, BonusUpDialogData> {
public:
    static constexpr char const* ClassName = "BonusUpDialog";
    static constexpr char const* TemplatePath = "Menu/BonusUpDialog";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view TextExpUp = "BonusUpContents/TextExpUp";
        static constexpr std::string_view TextMaterialUp = "BonusUpContents/TextMaterialUp";
        static constexpr std::string_view TextRemainTime = "BonusUpContents/TextRemainTime";
        static constexpr std::string_view ButtonClose = "BonusUpContents/ButtonClose";
        static constexpr std::array All { TextExpUp, TextMaterialUp, TextRemainTime, ButtonClose };
    };
    static constexpr char const* EndedText = "期間終了";

    platform::engine::Ref<platform::ui::Text> remainTimeText;
    platform::engine::Ref<platform::ui::Text> expUpText;
    platform::engine::Ref<platform::ui::Text> materialUpText;

    // The two lines for a rate (empty number without a badge record).
    static std::string ExpUpText(std::string const& rate);
    static std::string MaterialUpText(std::string const& rate);

    void OnOpen() override;
    void OnCloseButtonTapped() { Close(); }

    static void RegisterScene(platform::engine::Engine& engine);

private:
    bool CountDownStep();

    platform::engine::RoutineHandle m_countDown;
};

class BonusUpDialogData : public DialogDataBase {
public:
    explicit BonusUpDialogData(std::shared_ptr<Data::BadgeInfo> badgeInfo)
        : BadgeInfo(std::move(badgeInfo))
    {
    }
    std::shared_ptr<Data::BadgeInfo> BadgeInfo;
};

}

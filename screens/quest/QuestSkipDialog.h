/*
 * Holds the state of a confirmation dialog and the small data object it is opened with. The Bind
 * paths tie the widget references to places in the template: RegisterScene fills the references,
 * and OnOpen and the refresh routine then write through them. The shortage flags carry the outcome
 * of the gem and stamina sums to the code that sets the OK button. The data object supplies the
 * chapter's name and stamina cost, which the dialog only reads.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Color.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class QuestSkipDialogData;

// The skip's confirmation: gems and stamina before and after, OK only when
// neither runs short. The stamina line is recomputed every second, since
// stamina comes back while the dialog is open; the stamina button closes
// it as cancelled with `ShowStaminaDialog` set, for the opener to offer
// the refill.
class QuestSkipDialog : public DialogBase<QuestSkipDialog, QuestSkipDialogData> {
public:
    static constexpr char const* ClassName = "QuestSkipDialog";
    static constexpr char const* TemplatePath = "Menu/QuestSkipDialog";
    struct Bind {
        static constexpr std::string_view TextChapterName = "QuestSkipContents/TextChapterName";
        static constexpr std::string_view TextBeforeDiaCount = "QuestSkipContents/TextBeforeDiaCount";
        static constexpr std::string_view TextAfterDiaCount = "QuestSkipContents/TextAfterDiaCount";
        static constexpr std::string_view TextBeforeStamina = "QuestSkipContents/TextBeforeStamina";
        static constexpr std::string_view TextAfterStamina = "QuestSkipContents/TextAfterStamina";
        static constexpr std::string_view WarningMaxTreasureBoxPanel = "QuestSkipContents/WarningMaxTreasureBoxPanel";
        static constexpr std::string_view ButtonAddStamina = "QuestSkipContents/ButtonAddStamina";
        static constexpr std::string_view ButtonCancel = "QuestSkipContents/ButtonCancel";
        static constexpr std::string_view ButtonOK = "QuestSkipContents/ButtonOK";
        // Repeats the paths above by hand, so a path added there has to be added here too.
        static constexpr std::array All { TextChapterName, TextBeforeDiaCount, TextAfterDiaCount, TextBeforeStamina, TextAfterStamina,
            WarningMaxTreasureBoxPanel, ButtonAddStamina, ButtonCancel, ButtonOK };
    };
    static constexpr float RefreshSeconds = 1.0f;

    platform::engine::Ref<platform::ui::Text> chapterNameText;
    platform::engine::Ref<platform::ui::Text> beforeDiaCountText;
    platform::engine::Ref<platform::ui::Text> afterDiaCountText;
    platform::engine::Ref<platform::ui::Text> beforeStaminaText;
    platform::engine::Ref<platform::ui::Text> afterStaminaText;
    platform::engine::Ref<platform::engine::SceneObject> warningMaxTreasureBoxPanel;
    platform::engine::Ref<platform::ui::Button> okButton;
    platform::engine::Color normalColor { 0.0f, 1.0f, 1.0f, 1.0f };
    platform::engine::Color shortageColor { platform::engine::Color::Red() };

    bool ShowStaminaDialog { false };
    // Settled once in OnOpen, while shortageStamina is set again on each pass. A gem count that
    // changes while the dialog is open does not reach this flag.
    bool shortageDia { false };
    bool shortageStamina { false };

    void OnOpen() override;
    void AddStaminaButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    // The coroutine keeps its own copy of the pointer across each wait, so the dialog must still
    // exist whenever the routine resumes.
    static platform::engine::Routine RefreshRoutine(QuestSkipDialog* self);
    void UpdateStamina();
    void UpdateOkButton();

    platform::engine::RoutineHandle m_refresh;
};

class QuestSkipDialogData : public DialogDataBase {
public:
    QuestSkipDialogData(std::string name, std::int32_t cost)
        : Name(std::move(name))
        , Cost(cost)
    {
    }
    static std::shared_ptr<QuestSkipDialogData> FromChapter(Data::QuestChapterData const& chapter);

    std::string Name;
    // The stamina the skip takes. The gem price is not part of this data; OnOpen reads it from
    // DBTexts.
    std::int32_t Cost;
};

}

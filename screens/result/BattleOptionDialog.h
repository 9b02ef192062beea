#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

class BattleOptionDialogData;

// The battle's pause screen, open while the game's time stands still (its
// transitions run on unscaled time): the chapter and section, the dice
// effects won, the help page and the retire behind a confirmation. Closed
// as cancelled it resumes the battle; closed as OK the player retired.
//
// Opening it (the battle, time scale already 0):
//
//     BattleOptionDialog::Open(nullptr, false, {}, [](BattleOptionDialog*) { ... },
//         [](BattleOptionDialog* dialog) { if (!dialog->IsCanceled()) ...retire...; });
class BattleOptionDialog : public DialogBase<BattleOptionDialog, BattleOptionDialogData> {
public:
    static constexpr char const* ClassName = "BattleOptionDialog";
    static constexpr char const* TemplatePath = "Menu/BattleOptionDialog";
    struct Bind {
        static constexpr std::string_view TextCurrentChapterName = "TextCurrentChapterName";
        static constexpr std::string_view ScrollDiceResult = "ScrollDiceResult";
        static constexpr std::string_view ScrollContent = "ScrollDiceResult/Viewport/Content";
        static constexpr std::string_view ButtonQuestRetire = "ButtonQuestRetire";
        static constexpr std::string_view ButtonHelp = "ButtonHelp";
        static constexpr std::string_view ButtonClose = "ButtonClose";
        static constexpr std::array All { TextCurrentChapterName, ScrollDiceResult, ScrollContent, ButtonQuestRetire, ButtonHelp,
            ButtonClose };
    };
    // One line of the won effects' list, a template of its own.
    static constexpr char const* LineTemplatePath = "Menu/DiceRollResultInfoPanel";
    struct LineBind {
        static constexpr std::string_view TextLabel = "TextLabel";
        static constexpr std::array All { TextLabel };
    };
    static constexpr char const* RetireQuestion = "本当にクエストリタイアしますか？";
    static constexpr char const* HelpPage = "/html/help/battle.html";
    static constexpr float ListFadeSeconds = 0.25f;

    platform::engine::Ref<platform::ui::Text> textCurrentChapterName;
    platform::engine::Ref<platform::ui::ScrollRect> scrollDiceResultInfoPanel;
    platform::engine::Ref<platform::ui::CanvasGroup> scrollCanvasGroup;

    bool IsUnscaledTime() const override { return true; }
    void OnOpen() override;
    void OnOpened() override;

    void OnQuestRetireButtonTapped();
    void OnHelpButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);
};

// The pause dialog is opened with no data.
class BattleOptionDialogData : public DialogDataBase { };

}

/*
 * Shows a battle's result part by part and decides which buttons let the player out. OnOpen locks
 * the close, hides the buttons, chooses the parts from the data and fills them; OnOpened plays a
 * voice and runs the parts, and the end of that run unlocks the close and brings the buttons back.
 * The list of animated parts links the two methods, so OnOpen must have rebuilt it before OnOpened
 * reads it. IsShowScoreDialog records whether the score breakdown is due, either from the data or
 * because the player tapped the score button.
 */
#include "screens/result/BattleResultDialog.h"

#include "foundation/NullExtensions.h"
#include "data/DB.h"
#include "foundation/audio/AudioManager.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/result/BattleResultDialogParts.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;


BattleResultDialog::BattleResultDialog()
    : m_parts(std::make_unique<Parts>())
{
}

// Defined here, where BattleResultDialogParts.h is included, because deleting through the
// unique_ptr needs the complete type.
BattleResultDialog::~BattleResultDialog() = default;

// The flag is raised before the close starts, so it already holds its final value while the dialog
// closes. From there on, the button acts exactly like OK.
void BattleResultDialog::OnScoreButtonTapped()
{
    IsShowScoreDialog = true;
    OnOKButtonTapped();
}

void BattleResultDialog::OnOpen()
{
    auto& parts = *m_parts;
    SetIsEnableClose(false);
    // Hiding the root covers both buttons at once; their own states are chosen below and take
    // effect when the root comes back.
    NullExtensions::UpdateActive(parts.goButtonRoot, false);
    if (!dialogData) {
        // Nothing to show: the player must still be able to leave.
        platform::Log::Error("BattleResultDialog: opened without its data; only the close button shows");
        // With an empty list OnOpened has nothing to play and goes on to its callback, which shows
        // the close button.
        parts.animated.clear();
        return;
    }
    auto const& data = *dialogData;
    // Without a score rank there is no breakdown to show, whatever the best.
    IsShowScoreDialog = data.IsNewScore() && data.HasScoreRank();
    // When the breakdown is due, the close button goes and the score button is the way out. This
    // cannot leave the player stuck, because the flag requires a score rank and a rank shows the
    // score button. A ranked result without a new best shows both; one without a rank shows only
    // the close button.
    NullExtensions::UpdateActive(parts.goCloseButton, !IsShowScoreDialog);
    NullExtensions::UpdateActive(parts.goScoreButton, data.HasScoreRank());
    // Level and rank nodes are switched off outright when nothing went up, besides being left out
    // of the run below.
    NullExtensions::UpdateActive(parts.goLevelupRoot, data.IsLevelUp());
    NullExtensions::UpdateActive(parts.goRankupRoot, data.IsRankUp());

    // Rebuilt at each opening in the order of showing. It holds four parts for a raid without a
    // level or rank gain and up to seven otherwise.
    parts.animated.clear();
    if (!data.IsRaidBattle())
        parts.animated.push_back(&parts.questStateUIParts);
    if (data.IsLevelUp())
        parts.animated.push_back(&parts.levelupUIParts);
    if (data.IsRankUp())
        parts.animated.push_back(&parts.rankupUIParts);
    // These four take part in every battle, whatever the data says.
    parts.animated.push_back(&parts.expUIParts);
    parts.animated.push_back(&parts.enhanceMaterialUIParts);
    parts.animated.push_back(&parts.totalKillComboUIParts);
    parts.animated.push_back(&parts.criticalUIParts);
    for (auto* part : parts.animated)
        part->SetTransparent();

    // Setup runs for all parts, including those kept out of the run, so none holds on to figures
    // from an earlier opening.
    parts.questStateUIParts.Setup(data.QuestEndType(), data.TreasureBoxInfo(), data.IsRaidBattle());
    parts.levelupUIParts.Setup(data.BeforeLevel(), data.AfterLevel());
    parts.rankupUIParts.Setup(data.BeforeRank(), data.AfterRank());
    parts.expUIParts.Setup(data.BeforeTotalExp(), data.EarnExp(), data.IsBonus());
    parts.enhanceMaterialUIParts.Setup(data.EnhanceMaterial(), data.IsBonus());
    parts.totalKillComboUIParts.Setup(data.KillCount(), data.ComboCount());
    parts.criticalUIParts.Setup(data.CriticalCount());
}

void BattleResultDialog::OnOpened()
{
    if (dialogData) {
        // Every end other than a clear shares one voice.
        char const* voice = dialogData->IsClear() ? ClearVoice : OtherVoice;
        // A missing clip costs only the sound: it is logged and the result plays on.
        if (auto clip = Data::DB::GetVoiceAudioClip(voice))
            Audio::AudioManager::OnPlayVoice(clip);
        else
            platform::Log::Warning(std::string("BattleResultDialog: no voice '") + voice + "'; the result opens silent");
    }
    StopRoutine(m_run);
    // Set before the run starts; set afterwards, it could overwrite the false of a run that
    // finished at once.
    m_animating = true;
    // The callback is the one place that lifts the lock set in OnOpen, so the run has to reach its
    // end for the player to leave in the ordinary way.
    m_run = StartRoutine(ResultUIParts::Run(m_parts->animated, [this] {
        m_animating = false;
        SetIsEnableClose(true);
        NullExtensions::UpdateActive(m_parts->goButtonRoot, true);
        // Without data OnOpen returned before it chose the buttons, so the close button is
        // switched on here. With data its choice must stand, or a due breakdown could be bypassed.
        if (!dialogData)
            NullExtensions::UpdateActive(m_parts->goCloseButton, true);
    }));
}

// The list is a copy, but its pointers still lead to the parts this dialog owns and are good only
// as long as it lives.
std::vector<ResultUIParts*> BattleResultDialog::AnimatedParts() const { return m_parts->animated; }

void BattleResultDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<BattleResultDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel no part is bound and no button gets its handler.
        if (!root)
            return;
        auto& parts = dialog.GetParts();
        auto object = [root](std::string_view path) { return platform::engine::Ref<SceneObject>(TemplateBinding::Find(root, path)); };
        auto text = [root](std::string_view path) { return platform::engine::Ref<platform::ui::Text>(TemplateBinding::Find<platform::ui::Text>(root, path)); };
        auto image = [root](std::string_view path) { return platform::engine::Ref<platform::ui::Image>(TemplateBinding::Find<platform::ui::Image>(root, path)); };
        auto group = [root](std::string_view path) {
            return platform::engine::Ref<platform::ui::CanvasGroup>(TemplateBinding::Find<platform::ui::CanvasGroup>(root, path));
        };
        parts.goStateRoot = object(Bind::StateRoot);
        // The level and rank nodes are bound twice, here as objects to switch on or off and below
        // as canvas groups to fade.
        parts.goLevelupRoot = object(Bind::Levelup);
        parts.goRankupRoot = object(Bind::Rankup);
        parts.goButtonRoot = object(Bind::ButtonRoot);
        parts.goCloseButton = object(Bind::ButtonClose);
        parts.goScoreButton = object(Bind::ButtonScore);

        auto& state = parts.questStateUIParts;
        state.canvasGroup = group(Bind::QuestState);
        state.stampClear = object(Bind::StampClear);
        state.stampFailed = object(Bind::StampFailed);
        state.stampTimeUp = object(Bind::StampTimeUp);
        state.stampClearImage = TemplateBinding::Find<platform::ui::RectTransform>(root, Bind::StampClearImage);
        state.boxIcon = image(Bind::BoxIcon);
        state.noBoxPanel = object(Bind::NoBoxPanel);

        parts.levelupUIParts.canvasGroup = group(Bind::Levelup);
        parts.levelupUIParts.textBeforeLevel = text(Bind::TextBeforeLevel);
        parts.levelupUIParts.textAfterLevel = text(Bind::TextAfterLevel);

        parts.rankupUIParts.canvasGroup = group(Bind::Rankup);
        parts.rankupUIParts.textBeforeRank = text(Bind::TextBeforeRank);
        parts.rankupUIParts.imageBeforeRank = image(Bind::ImageBeforeRank);
        parts.rankupUIParts.textAfterRank = text(Bind::TextAfterRank);
        parts.rankupUIParts.imageAfterRank = image(Bind::ImageAfterRank);

        parts.expUIParts.canvasGroup = group(Bind::Exp);
        parts.expUIParts.gauge = TemplateBinding::Find<platform::ui::Slider>(root, Bind::ExpGauge);
        parts.expUIParts.textEarnExp = text(Bind::TextEarnExp);
        parts.expUIParts.bonusUp = object(Bind::ExpBonusUp);
        parts.expUIParts.textTotalExp = text(Bind::TextTotalExp);

        parts.enhanceMaterialUIParts.canvasGroup = group(Bind::EnhanceMaterial);
        parts.enhanceMaterialUIParts.textMaterial = text(Bind::TextMaterial);
        parts.enhanceMaterialUIParts.bonusUp = object(Bind::MaterialBonusUp);

        parts.totalKillComboUIParts.canvasGroup = group(Bind::TotalKillCombo);
        parts.totalKillComboUIParts.textKill = text(Bind::TextKill);
        parts.totalKillComboUIParts.textCombo = text(Bind::TextCombo);

        parts.criticalUIParts.canvasGroup = group(Bind::Critical);
        parts.criticalUIParts.textCritical = text(Bind::TextCritical);

        // The handlers keep a plain pointer to the dialog, whose panel holds the buttons they are
        // attached to.
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnOKButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonScore, [self] { self->OnScoreButtonTapped(); });
    });
}

}

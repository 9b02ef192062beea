/*
 * Runs the enhancement dialog in one of two modes, chosen by the data's IsEnhanceDialog: picking a
 * target level, or showing the total for the base level. Opening lays out the mode and reads the
 * hero's current total, and then UpdateEnhanceParameters fills in the figures. The next and back
 * buttons move currentLevel one step and run that method again, which recomputes cost, preview and
 * button states from the enhancement rows. Confirming only records the chosen level and closes; no
 * material is spent here.
 */
#include "screens/edit/EnhanceConfirmDialog.h"

#include "foundation/NullExtensions.h"
#include "data/DB.h"
#include "data/MasterText.h"
#include "data/master/EnhanceData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "foundation/TweenerExtension.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"

#include <algorithm>
#include <type_traits>

namespace Brenmar::Menu {

using Data::EnhanceType;

namespace {

void SetInteractable(platform::engine::Ref<platform::ui::Button> const& button, bool interactable)
{
    if (auto* found = button.Get())
        found->SetInteractable(interactable);
}

std::string LevelText(std::int32_t level) { return "LV." + std::to_string(level); }

// Counts the text from `from` to `to` in the dialog's count time, each step written by `format`.
void CountTo(platform::tween::TweenHandle& tween, platform::engine::Ref<platform::ui::Text> const& text, std::int32_t from, std::int32_t to,
    std::string (*format)(std::int32_t))
{
    // Stops the count still running on this text first. Otherwise quick taps on next and back
    // would leave two tweens writing different numbers to it.
    tween.Kill();
    auto* shown = text.Get();
    if (!shown)
        return;
    platform::engine::Ref<platform::ui::Text> target(shown);
    // The setter tests its Ref at each step, and the tween is linked to the text's object, so the
    // count does not depend on the dialog staying open.
    tween = TweenerExtension::DOToNumber(from, to, EnhanceConfirmDialog::CountSeconds, [target, format](std::int32_t value) {
        if (auto* written = target.Get())
            written->SetText(format(value));
    }).SetLink(shown->Object());
}

std::string Plain(std::int32_t value) { return std::to_string(value); }
// Writes the plus sign whatever the value, so 0 reads "(+0)", where the status screen's bonus text
// would be empty.
std::string Rise(std::int32_t value) { return "(+" + std::to_string(value) + ")"; }

// Returns shared ownership, so the record stays alive while the caller reads it even if the user's
// own pointer is replaced.
std::shared_ptr<Data::WardaneInfo> Hero()
{
    auto const& user = Data::DB::User();
    return user ? user->WardaneInfo : nullptr;
}

}

std::string EnhanceConfirmDialogData::BaseAssetId() const { return BaseEnhanceData ? BaseEnhanceData->AssetId() : std::string(); }
std::int32_t EnhanceConfirmDialogData::BaseLevel() const { return BaseEnhanceData ? BaseEnhanceData->level : 0; }
// Hp is only a fallback for a missing row and can't be told from a real Hp row; test
// BaseEnhanceData where the difference matters.
EnhanceType EnhanceConfirmDialogData::BaseEnhanceType() const { return BaseEnhanceData ? BaseEnhanceData->EnhanceType() : EnhanceType::Hp; }
std::int32_t EnhanceConfirmDialogData::BaseEffectPower() const { return BaseEnhanceData ? BaseEnhanceData->effect_power : 0; }

// The cap comes from the hero's rank. Without a user or a rank row it is 0, which also holds
// LevelLimit to 0 or less and so keeps the next button off.
std::int32_t EnhanceConfirmDialogData::LevelCap() const
{
    auto const& user = Data::DB::User();
    auto const row = user ? user->GetWardaneRankData() : nullptr;
    return row ? row->enhance_cap : 0;
}

// The smaller of the rank's cap and the highest level that has a row of the base type. With a cap
// of 50 and rows up to 40 the limit is 40; with a cap of 30 it is 30. Rows of other types are
// ignored, and the list need not be sorted.
std::int32_t EnhanceConfirmDialogData::LevelLimit() const
{
    std::int32_t last = 0;
    for (auto const& row : EnhanceDatas) {
        if (row && row->EnhanceType() == BaseEnhanceType())
            last = std::max(last, row->level);
    }
    return std::min(LevelCap(), last);
}

std::int32_t EnhanceConfirmDialogData::GetEnhanceCost(EnhanceType enhanceType, std::int32_t baseLevel, std::int32_t currentLevel) const
{
    std::int64_t cost = 0;
    for (auto const& row : EnhanceDatas) {
        // The base level counts and the target level does not, because each row holds the price of
        // leaving its level. Going from 3 to 5 adds next_rank of rows 3 and 4. Equal levels cost
        // 0.
        if (row && row->EnhanceType() == enhanceType && row->level >= baseLevel && row->level < currentLevel)
            cost += row->next_rank;
    }
    // Summed in 64 bits and clamped at the end, so a very large total does not wrap round to a
    // small or negative price.
    return Data::MasterText::ClampToInt32(cost);
}

// Takes the first row that matches both type and level. The 0 for a missing row looks the same as
// a real power of 0, so callers should stay within LevelLimit.
std::int32_t EnhanceConfirmDialogData::GetEffectPower(EnhanceType enhanceType, std::int32_t targetLevel) const
{
    for (auto const& row : EnhanceDatas) {
        if (row && row->EnhanceType() == enhanceType && row->level == targetLevel)
            return row->effect_power;
    }
    return 0;
}

// Reads the same totals that the status screen shows. The switch has no default, which lets a
// compiler warn when a new type lacks a case; the final return covers values outside the enum's
// members.
std::int32_t EnhanceConfirmDialog::StatusSum(Data::WardaneInfo const& hero, EnhanceType type)
{
    auto const status = hero.GetStatus();
    switch (type) {
    case EnhanceType::Hp: return status.Hp;
    case EnhanceType::PhysicalAttack: return status.PhysicalAttack;
    case EnhanceType::PhysicalDefense: return status.PhysicalDefense;
    case EnhanceType::MagicalDefense: return status.MagicalDefense;
    case EnhanceType::Dexterity: return status.Dexterity;
    }
    return 0;
}

void EnhanceConfirmDialog::OnOpen()
{
    // Without a row there is nothing to price or confirm, so OK is hidden and the rest of the
    // setup is skipped.
    if (!dialogData || !dialogData->BaseEnhanceData) {
        platform::Log::Error("EnhanceConfirmDialog: opened without an enhancement row");
        NullExtensions::UpdateActive(buttonOK, false);
        return;
    }
    // Order matters: this call sets currentLevel and the next sets sumState, and
    // UpdateEnhanceParameters reads both at the end.
    DialogAreaFormat();
    RiseStatusSum();
    auto const& user = Data::DB::User();
    enhanceMaterialCount = user ? user->GetEnahceMaterialCount() : 0;
    NullExtensions::UpdateText(textNowEnhanceMaterial, std::to_string(enhanceMaterialCount));
    auto const label = dialogData->BaseEnhanceData->GetShortLabel();
    NullExtensions::UpdateText(textEnhanceTypeName, label ? std::string(*label) : std::string());
    UpdateEnhanceParameters();
}

void EnhanceConfirmDialog::DialogAreaFormat()
{
    // Dereferenced without a test, so call this only after OnOpen has checked the data.
    auto const& data = *dialogData;
    ImageExtensions::SetSprite(imageIcon.Get(), Data::DB::GetSprite(data.BaseAssetId()));
    // These three texts are written again only in choosing mode, so clearing them keeps template
    // text from showing in the other mode.
    NullExtensions::UpdateText(textBeforePatrameter, {});
    NullExtensions::UpdateText(textMaterialCostCount, {});
    NullExtensions::UpdateText(textMaterialCostCountRed, {});
    NullExtensions::UpdateText(textItemQuantity, "所持数");
    NullExtensions::UpdateText(textMyLevel, LevelText(data.BaseLevel()));
    // Decides which half of the panel is visible. Choosing shows the level controls with OK and
    // cancel; otherwise objectLibon and the single close button appear.
    bool const choosing = data.IsEnhanceDialog;
    NullExtensions::UpdateActive(objectLibon, !choosing);
    NullExtensions::UpdateActive(objectCurrentChangeArea, choosing);
    NullExtensions::UpdateActive(textEnahanceLevelMax, choosing);
    NullExtensions::UpdateActive(textBeforePatrameter, choosing);
    NullExtensions::UpdateActive(textStatus, choosing);
    NullExtensions::UpdateActive(textArrow, choosing);
    NullExtensions::UpdateActive(textAddDiffPatrameter, choosing);
    NullExtensions::UpdateActive(buttonOK, choosing);
    NullExtensions::UpdateActive(buttonCancel, choosing);
    NullExtensions::UpdateActive(buttonClose, !choosing);
    if (choosing) {
        // Starts one level above the base, the smallest step on offer. From base level 4 the
        // dialog opens at 5 with the back button disabled.
        currentLevel = data.BaseLevel() + 1;
        NullExtensions::UpdateText(textStatus, "上昇ステータス");
        NullExtensions::UpdateText(textArrow, "→");
        NullExtensions::UpdateText(textCurrentLevel, LevelText(currentLevel));
        NullExtensions::UpdateText(textCurrentLevelRed, LevelText(currentLevel));
    } else {
        currentLevel = data.BaseLevel();
        NullExtensions::UpdateText(textAfterPatrameter, {});
    }
}

void EnhanceConfirmDialog::RiseStatusSum()
{
    auto const hero = Hero();
    // Kept for the whole choice, so each preview is measured from the same total and not from the
    // preview before it.
    sumState = hero ? StatusSum(*hero, dialogData->BaseEnhanceType()) : 0;
}

// Recomputes everything that depends on currentLevel, and so must run after each change to it.
void EnhanceConfirmDialog::UpdateEnhanceParameters()
{
    if (!dialogData || !dialogData->BaseEnhanceData)
        return;
    auto const& data = *dialogData;
    // The result mode needs only the total, which OnOpen has just read; cost, limit and level
    // buttons don't apply.
    if (!data.IsEnhanceDialog) {
        NullExtensions::UpdateText(textAfterPatrameter, std::to_string(sumState));
        return;
    }
    auto const type = data.BaseEnhanceType();
    enhanceCost = data.GetEnhanceCost(type, data.BaseLevel(), currentLevel);
    auto const& user = Data::DB::User();
    // Stored because OnSetCurrentLevel tests it later. No user counts as not having enough.
    hasEnhance = user && user->HasEnhanceMaterial(enhanceCost);
    NullExtensions::UpdateText(textCurrentLevel, LevelText(currentLevel));
    NullExtensions::UpdateText(textCurrentLevelRed, LevelText(currentLevel));
    // The cost and the target level each have a plain and a red text in the same role. Exactly one
    // of each pair is active, red when the material falls short.
    NullExtensions::UpdateActive(textMaterialCostCount, hasEnhance);
    NullExtensions::UpdateActive(textCurrentLevel, hasEnhance);
    NullExtensions::UpdateActive(textMaterialCostCountRed, !hasEnhance);
    NullExtensions::UpdateActive(textCurrentLevelRed, !hasEnhance);
    // Bounded by the last row as well as the cap: a level without its row
    // has no power, and its preview would drop below the current total.
    bool const atLimit = currentLevel >= data.LevelLimit();
    NullExtensions::UpdateText(textEnahanceLevelMax, atLimit ? std::string(LevelMaxNotice) : std::string());
    SetInteractable(buttonNextLevel, !atLimit);
    NullExtensions::UpdateText(textBeforePatrameter, std::to_string(sumState));
    auto const targetPower = data.GetEffectPower(type, currentLevel);
    auto const basePower = data.BaseEffectPower();
    // Replaces the base row's power with the target row's. With a total of 120, a base power of 10
    // and a target power of 16, the text counts from 120 to 126.
    CountTo(m_counts[0], textAfterPatrameter, sumState, sumState + targetPower - basePower, Plain);
    CountTo(m_counts[1], textAddDiffPatrameter, basePower, targetPower - basePower, Rise);
    // Both colours count together, so whichever is visible shows the right figure. Starting at
    // preCost makes the number run on from the last cost instead of from zero.
    CountTo(m_counts[2], textMaterialCostCount, preCost, enhanceCost, Plain);
    CountTo(m_counts[3], textMaterialCostCountRed, preCost, enhanceCost, Plain);
    // Must follow the two cost counts; set earlier, they would start and end on the same value.
    preCost = enhanceCost;
    SetInteractable(buttonOK, hasEnhance);
    // Stops at one level above the base, so the player cannot choose a target that changes
    // nothing.
    SetInteractable(buttonBackLevel, data.BaseLevel() + 1 < currentLevel);
}

void EnhanceConfirmDialog::OnNextButtonTapped()
{
    MenuAudio::Tap();
    // Checks the limit again and does not rely on the button's state alone. At the limit the tap
    // sounds but the level stays.
    if (dialogData && currentLevel < dialogData->LevelLimit()) {
        ++currentLevel;
        UpdateEnhanceParameters();
    }
}

void EnhanceConfirmDialog::OnBackButtonTapped()
{
    MenuAudio::Tap();
    // Mirrors the condition that enables the back button: with base 4, level 6 can drop to 5, and
    // 5 goes no lower.
    if (dialogData && dialogData->BaseLevel() + 1 < currentLevel) {
        --currentLevel;
        UpdateEnhanceParameters();
    }
}

void EnhanceConfirmDialog::OnSetCurrentLevel()
{
    // Confirms only in choosing mode and only when the last recomputation found enough material.
    if (!dialogData || !dialogData->IsEnhanceDialog || !hasEnhance)
        return;
    MenuAudio::Tap();
    // Set before closing, so the choice is already in place for whatever runs on close.
    m_selectLevel = currentLevel;
    Close(false);
}

// Serves both the cancel and the close button. It leaves m_selectLevel untouched and passes true
// to Close, where confirming passes false.
void EnhanceConfirmDialog::OnCancelButtonTapped()
{
    MenuAudio::Cancel();
    Close(true);
}

void EnhanceConfirmDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        using platform::ui::Text;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<EnhanceConfirmDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel no part is bound. The text and button helpers used above tolerate such
        // empty references.
        if (!root)
            return;
        dialog.objectLibon = TemplateBinding::Find(root, Bind::ObjectLibon);
        dialog.imageIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageIcon);
        dialog.textMyLevel = TemplateBinding::Find<Text>(root, Bind::TextMyLevel);
        dialog.objectCurrentChangeArea = TemplateBinding::Find(root, Bind::ObjectCurrentChangeArea);
        dialog.textCurrentLevel = TemplateBinding::Find<Text>(root, Bind::TextCurrentLevel);
        dialog.textCurrentLevelRed = TemplateBinding::Find<Text>(root, Bind::TextCurrentLevelRed);
        dialog.textEnahanceLevelMax = TemplateBinding::Find<Text>(root, Bind::TextEnahanceLevelMax);
        dialog.textStatus = TemplateBinding::Find<Text>(root, Bind::TextStatus);
        dialog.textEnhanceTypeName = TemplateBinding::Find<Text>(root, Bind::TextEnhanceTypeName);
        dialog.textBeforePatrameter = TemplateBinding::Find<Text>(root, Bind::TextBeforePatrameter);
        dialog.textArrow = TemplateBinding::Find<Text>(root, Bind::TextArrow);
        dialog.textAfterPatrameter = TemplateBinding::Find<Text>(root, Bind::TextAfterPatrameter);
        dialog.textAddDiffPatrameter = TemplateBinding::Find<Text>(root, Bind::TextAddDiffPatrameter);
        dialog.textItemQuantity = TemplateBinding::Find<Text>(root, Bind::TextItemQuantity);
        dialog.textNowEnhanceMaterial = TemplateBinding::Find<Text>(root, Bind::TextNowEnhanceMaterial);
        dialog.textMaterialCostCount = TemplateBinding::Find<Text>(root, Bind::TextMaterialCostCount);
        dialog.textMaterialCostCountRed = TemplateBinding::Find<Text>(root, Bind::TextMaterialCostCountRed);
        // The handlers keep a plain pointer to the dialog, so the buttons must not outlive it. The
        // returned button references are kept because later steps enable, disable or hide them.
        auto* self = &dialog;
        dialog.buttonNextLevel = TemplateBinding::OnClick(root, Bind::ButtonNextLevel, [self] { self->OnNextButtonTapped(); });
        dialog.buttonBackLevel = TemplateBinding::OnClick(root, Bind::ButtonBackLevel, [self] { self->OnBackButtonTapped(); });
        dialog.buttonOK = TemplateBinding::OnClick(root, Bind::ButtonOK, [self] { self->OnSetCurrentLevel(); });
        dialog.buttonCancel = TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
        dialog.buttonClose = TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCancelButtonTapped(); });
    });
}

}

/*
 * Turns a unit, skill or equip card into dialog data and drives the rank preview from it. A data
 * constructor copies the card's rank rows, ranks and current rates once; OnOpen then picks the
 * starting rank, and the paging handlers move showRank and redraw. UpdateLvButton and
 * UpdateDescription both work from showRank and the data, so they have to run after every change
 * of showRank. RegisterScene binds the widgets these methods write to, so it comes before any
 * opening.
 */
#include "screens/edit/EnhanceInfoDialog.h"

#include "foundation/NullExtensions.h"
#include "data/DB.h"
#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/EquipInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"

#include <type_traits>

namespace Brenmar::Menu {

namespace {

// Scans the whole table and keeps the rows whose getter returns the id, skipping null entries. Row
// is deduced from the table and from the getter, so the getter has to be a member of Row itself,
// not of a base class. An id without rows gives an empty vector.
template<typename Row>
std::vector<std::shared_ptr<Row>> RowsOf(Data::Table<Row> const& table, std::int32_t (Row::*cardId)() const, std::int32_t id)
{
    std::vector<std::shared_ptr<Row>> rows;
    for (auto const& row : table) {
        // The pointer is dereferenced first because shared_ptr has no ->* operator.
        if (row && ((*row).*cardId)() == id)
            rows.push_back(row);
    }
    return rows;
}

// Matches on the row's own rank field, not on its position, so neither the table order nor a gap
// can return the row of another rank.
template<typename Row>
std::shared_ptr<Row> RowAt(std::vector<std::shared_ptr<Row>> const& rows, std::int32_t rank)
{
    for (auto const& row : rows) {
        if (row && row->rank == rank)
            return row;
    }
    return nullptr;
}

// The common part of the three constructors.
template<typename Info, typename Row>
void Fill(EnhanceInfoDialogData& data, Info const& info, std::vector<std::shared_ptr<Row>> const& rows)
{
    data.NowRank = info.Rank();
    data.EnhanceMaxRank = info.GetCanEnhanceMax();
    // The number of rows serves as the highest rank, which holds while a card's ranks run from 1
    // without gaps or duplicates: five rows mean rank 5. No rows give 0.
    data.MaxRank = static_cast<std::int32_t>(rows.size());
}

// Does nothing when the reference yields no button, so callers need no check of their own.
void SetInteractable(platform::engine::Ref<platform::ui::Button> const& button, bool interactable)
{
    if (auto* found = button.Get())
        found->SetInteractable(interactable);
}

}

// A unit carries both a skill and an ability, so this constructor fills both current rates and
// leaves IsSingleShow false. The type, the flags and the callback are set even when the info is
// null.
EnhanceInfoDialogData::EnhanceInfoDialogData(std::shared_ptr<Data::UnitInfo> unitInfo, std::function<void()> onEnhance, bool isLevelUp)
    : Type(ShowType::Unit)
    , UnitInfo(std::move(unitInfo))
    , IsLevelUp(isLevelUp)
    , IsSingleShow(false)
    , OnEnhance(std::move(onEnhance))
{
    // Tests the member, since the parameter has been moved from. On null the three ranks stay 0,
    // so OnOpen previews rank 0 with the enhance button and the paging buttons disabled.
    if (!UnitInfo)
        return;
    UnitRankDatas = EnhanceInfoDialog::GetUnitRankDatas(UnitInfo->UnitId());
    Fill(*this, *UnitInfo, UnitRankDatas);
    if (auto const& unit = UnitInfo->UnitData())
        IconName = unit->Name();
    if (auto const skill = UnitInfo->SkillData())
        SkillName = skill->Name();
    // Without a row for the current rank both rates stay 0, the same value UpdateDescription
    // passes when there is nothing to compare.
    if (auto const row = UnitInfo->GetUnitRankData()) {
        NowRankSkillRate = row->skill_rate;
        NowRankAbilityRate = row->ability_rate;
    }
}

// A skill card's own name goes into IconName and SkillName stays unset, which makes OnOpen show
// the skill label in place of a name.
EnhanceInfoDialogData::EnhanceInfoDialogData(std::shared_ptr<Data::SkillInfo> skillInfo, std::function<void()> onEnhance, bool isLevelUp)
    : Type(ShowType::Skill)
    , SkillInfo(std::move(skillInfo))
    , IsLevelUp(isLevelUp)
    , IsSingleShow(true)
    , OnEnhance(std::move(onEnhance))
{
    if (!SkillInfo)
        return;
    SkillRankDatas = EnhanceInfoDialog::GetSkillRankDatas(SkillInfo->SkillId());
    Fill(*this, *SkillInfo, SkillRankDatas);
    if (auto const& skill = SkillInfo->SkillData())
        IconName = skill->Name();
    // The row's single effect rate is stored as the skill rate, because the skill case of
    // UpdateDescription compares against that field.
    if (auto const row = SkillInfo->GetSkillRankData())
        NowRankSkillRate = row->effect_rate;
}

// Mirrors the skill constructor, but the effect rate lands in the ability rate, as an equip's
// effect is shown in the ability section.
EnhanceInfoDialogData::EnhanceInfoDialogData(std::shared_ptr<Data::EquipInfo> equipInfo, std::function<void()> onEnhance, bool isLevelUp)
    : Type(ShowType::Equip)
    , EquipInfo(std::move(equipInfo))
    , IsLevelUp(isLevelUp)
    , IsSingleShow(true)
    , OnEnhance(std::move(onEnhance))
{
    if (!EquipInfo)
        return;
    EquipRankDatas = EnhanceInfoDialog::GetEquipRankDatas(EquipInfo->EquipId());
    Fill(*this, *EquipInfo, EquipRankDatas);
    if (auto const& equip = EquipInfo->EquipData())
        IconName = equip->Name();
    if (auto const row = EquipInfo->GetEquipRankData())
        NowRankAbilityRate = row->effect_rate;
}

// The three lookups are static so that the data constructors can call them before a dialog exists.
// The result is kept in the data, so paging searches only the card's own rows and not the whole
// table.
std::vector<std::shared_ptr<Data::UnitRankData>> EnhanceInfoDialog::GetUnitRankDatas(std::int32_t unitId)
{
    return RowsOf(Data::DB::Tables().UnitRankDatas, &Data::UnitRankData::UnitId, unitId);
}

std::vector<std::shared_ptr<Data::SkillRankData>> EnhanceInfoDialog::GetSkillRankDatas(std::int32_t skillId)
{
    return RowsOf(Data::DB::Tables().SkillRankDatas, &Data::SkillRankData::SkillId, skillId);
}

std::vector<std::shared_ptr<Data::EquipRankData>> EnhanceInfoDialog::GetEquipRankDatas(std::int32_t equipId)
{
    return RowsOf(Data::DB::Tables().EquipRankDatas, &Data::EquipRankData::EquipId, equipId);
}

// The three rank getters read separate vectors, of which a data constructor fills only the one for
// its type; asking for another kind of card gives null.
std::shared_ptr<Data::UnitRankData> EnhanceInfoDialog::GetUnitRankData(std::int32_t rank) const
{
    return dialogData ? RowAt(dialogData->UnitRankDatas, rank) : nullptr;
}

std::shared_ptr<Data::SkillRankData> EnhanceInfoDialog::GetSkillRankData(std::int32_t rank) const
{
    return dialogData ? RowAt(dialogData->SkillRankDatas, rank) : nullptr;
}

std::shared_ptr<Data::EquipRankData> EnhanceInfoDialog::GetEquipRankData(std::int32_t rank) const
{
    return dialogData ? RowAt(dialogData->EquipRankDatas, rank) : nullptr;
}

// Also loads cardCount, the number of spare copies, so it has to run before UpdateDescription. It
// dereferences dialogData without a check; OnOpen makes that check first.
void EnhanceInfoDialog::CreateIcon()
{
    auto const& data = *dialogData;
    auto* root = iconRoot.Get();
    platform::engine::Component* icon = nullptr;
    // Not icon-only, no handlers, no info or detail, no rank badge.
    switch (data.Type) {
    case ShowType::Unit:
        icon = CardUnitIcon::CreateIcon(root, data.UnitInfo, false, {}, {}, false, false);
        // A null info leaves cardCount as it was.
        if (data.UnitInfo)
            cardCount = data.UnitInfo->DuplicateCount();
        break;
    case ShowType::Skill:
        icon = CardSkillIcon::CreateIcon(root, data.SkillInfo, false, {}, {}, false, false);
        if (data.SkillInfo)
            cardCount = data.SkillInfo->DuplicateCount();
        break;
    case ShowType::Equip:
        icon = CardEquipIcon::CreateIcon(root, data.EquipInfo, false, {}, {}, false, false);
        if (data.EquipInfo)
            cardCount = data.EquipInfo->DuplicateCount();
        break;
    }
    iconBase = icon ? &icon->Object() : nullptr;
}

// Order matters here: the icon step sets cardCount, the mode branch sets showRank, and only then
// can the buttons and texts be worked out.
void EnhanceInfoDialog::OnOpen()
{
    if (!dialogData) {
        platform::Log::Error("EnhanceInfoDialog: opened without a card");
        return;
    }
    auto const& data = *dialogData;
    CreateIcon();
    NullExtensions::UpdateText(iconName, data.IconName);
    NullExtensions::UpdateActive(imgSkillBase, data.IsShowSkill());
    // The name and the label exclude each other: the name shows when SkillName is set, otherwise
    // the label does.
    NullExtensions::UpdateActive(textSkillName, data.SkillName.has_value());
    NullExtensions::UpdateText(textSkillName, data.SkillName.value_or(std::string()));
    NullExtensions::UpdateActive(textSkillLabel, !data.SkillName.has_value());
    NullExtensions::UpdateActive(imgAbilityBase, data.IsShowAbilty());
    // Switches only the image component, not its object, so for a unit the section's texts stay
    // visible while its background is not drawn.
    if (auto* image = imgAbilityBase.Get())
        image->SetEnabled(data.IsSingleShow);
    NullExtensions::UpdateActive(objSpace, data.IsSingleShow);
    // Result mode shows the rank held by the data, with no paging and no copy count. NowRank was
    // read when the data was built, so the info must already carry the new rank by then.
    if (data.IsLevelUp) {
        showRank = data.NowRank;
        NullExtensions::UpdateActive(objCardCount, false);
        NullExtensions::UpdateActive(objLvCheck, false);
        NullExtensions::UpdateActive(objLvUp, true);
    } else {
        // Opens on the highest rank the card can reach now. With NowRank 2, EnhanceMaxRank 4 and
        // MaxRank 5 the preview starts at 4 and the button reads "Lv.4に強化"; with EnhanceMaxRank 5
        // it reads "Lv.5(Max)に強化".
        if (data.EnhanceMaxRank != 0) {
            showRank = data.EnhanceMaxRank;
            NullExtensions::UpdateText(textBtnEnhance, "Lv." + std::to_string(data.EnhanceMaxRank) + (data.EnhanceMaxRank == data.MaxRank ? "(Max)" : "") + "に強化");
            NullExtensions::UpdateActive(textEnhanceIntro, true);
            SetInteractable(btnEnhance, true);
        } else {
            // With no rank-up possible the next rank is still previewed, so rank 2 of 5 opens on
            // 3. A card at its last rank stays there, as there is no row beyond it.
            showRank = data.NowRank == data.MaxRank ? data.NowRank : data.NowRank + 1;
            NullExtensions::UpdateText(textBtnEnhance, "強化");
            SetInteractable(btnEnhance, false);
        }
        NullExtensions::UpdateActive(btnEnhance, true);
        UpdateLvButton();
    }
    UpdateDescription();
}

// Keeps paging between NowRank + 1 and MaxRank. With NowRank 2 and MaxRank 5, back is off at 3 and
// on from 4, while next and max go off at 5. At the last rank all three are off.
void EnhanceInfoDialog::UpdateLvButton()
{
    if (!dialogData)
        return;
    auto const& data = *dialogData;
    SetInteractable(btnLvBack, data.NowRank + 1 < showRank);
    SetInteractable(btnLvNext, showRank != data.MaxRank);
    SetInteractable(btnLvMax, showRank != data.MaxRank);
}

// Has no lower bound of its own: the range holds because UpdateLvButton disables the button at
// NowRank + 1. It therefore has to run after each step.
void EnhanceInfoDialog::OnLvBackButtonTapped()
{
    MenuAudio::Tap();
    --showRank;
    UpdateLvButton();
    UpdateDescription();
}

// The upper bound likewise comes from the button being disabled at MaxRank.
void EnhanceInfoDialog::OnLvNextButtonTapped()
{
    MenuAudio::Tap();
    ++showRank;
    UpdateLvButton();
    UpdateDescription();
}

// Jumps to the last rank whether or not the copies suffice; the texts then show any shortfall.
void EnhanceInfoDialog::OnLvMaxButtonTapped()
{
    MenuAudio::Tap();
    if (dialogData)
        showRank = dialogData->MaxRank;
    UpdateLvButton();
    UpdateDescription();
}

// The callback takes no rank, so the previewed showRank is not passed on: paging changes what is
// displayed, not what the callback receives.
void EnhanceInfoDialog::OnEnhanceButtonTapped()
{
    MenuAudio::Tap();
    // Kept before the close, which may release the data.
    auto onEnhance = dialogData ? dialogData->OnEnhance : nullptr;
    // Closing comes before the callback, so the callback must not count on this dialog still being
    // open.
    Close(false);
    if (onEnhance)
        onEnhance();
}

// Rewrites every text that depends on showRank. The strings start empty and are written at the end
// in any case, so nothing from the previously shown rank stays behind.
void EnhanceInfoDialog::UpdateDescription()
{
    if (!dialogData)
        return;
    auto const& data = *dialogData;
    auto const color = std::optional<std::string_view>(ValueColor);
    // The current rates are passed for comparison only when a higher rank is previewed; in result
    // mode and at the last rank both are 0.
    bool const ahead = data.NowRank < showRank;
    float const skillCompare = ahead ? data.NowRankSkillRate : 0.0f;
    float const abilityCompare = ahead ? data.NowRankAbilityRate : 0.0f;
    std::string skillText, countText, abilityText;
    std::int32_t need = 0;
    bool hasRow = false;
    switch (data.Type) {
    case ShowType::Unit:
        // The row and the info are both required; if either is missing, hasRow stays false and
        // need stays 0.
        if (auto const row = GetUnitRankData(showRank); row && data.UnitInfo) {
            hasRow = true;
            if (auto const skill = data.UnitInfo->SkillData())
                skillText = skill->GetDescription(row->skill_rate, color, skillCompare);
            // The use count is written even when the unit has no skill data, since it comes from
            // the rank row.
            countText = "(最大使用回数: " + StringExtensions::Coloring(std::to_string(row->skill_count), color) + ")";
            if (auto const ability = data.UnitInfo->AbilityData())
                abilityText = ability->GetDescription(row->ability_rate, color, abilityCompare);
            need = data.UnitInfo->GetEnhanceCount(showRank);
        }
        break;
    case ShowType::Skill:
        if (auto const row = GetSkillRankData(showRank); row && data.SkillInfo) {
            hasRow = true;
            if (auto const& skill = data.SkillInfo->SkillData())
                skillText = skill->GetDescription(row->effect_rate, color, skillCompare);
            // Skill cards show their charge time in the text that holds the maximum use count for
            // units.
            countText = "(チャージ時間: " + StringExtensions::Coloring(row->ActiveTimeText(), color) + "秒)";
            need = data.SkillInfo->GetEnhanceCount(showRank);
        }
        break;
    case ShowType::Equip:
        if (auto const row = GetEquipRankData(showRank); row && data.EquipInfo) {
            hasRow = true;
            if (auto const ability = data.EquipInfo->AbilityData())
                abilityText = ability->GetDescription(row->effect_rate, color, abilityCompare);
            need = data.EquipInfo->GetEnhanceCount(showRank);
        }
        break;
    }
    // A rank without its row (gaps in the card's rows) shows empty texts.
    if (!hasRow)
        platform::Log::Warning("EnhanceInfoDialog: no rank row at rank " + std::to_string(showRank) + "; its texts stay empty");
    if (data.IsLevelUp) {
        NullExtensions::UpdateText(textLvUp, "Lv." + std::to_string(showRank));
    } else {
        auto level = "Lv." + std::to_string(showRank) + (showRank == data.MaxRank ? " (Max)" : "");
        // True when the spare copies do not cover the previewed rank. Without a row need is 0, so
        // a missing row is not coloured as a shortage.
        bool const short_ = cardCount < need;
        // With NowRank 2, showRank 4 and MaxRank 5 the text is "Lv.2 → Lv.4", where only the
        // "Lv.4" part is coloured. At the last rank there is no arrow, just "Lv.5 (Max)".
        if (showRank != data.NowRank)
            level = "Lv." + std::to_string(data.NowRank) + " → "
                + StringExtensions::Coloring(level, short_ ? ShortColor : ValueColor);
        NullExtensions::UpdateText(textLvCheck, level);
        // The dash stays when no higher rank is previewed or its row is missing. Otherwise 3
        // copies against a need of 5 give "3/5" in the shortage colour, and 5 against 5 gives
        // "5/5" uncoloured.
        std::string count = "ー";
        if (ahead && hasRow) {
            auto const text = std::to_string(cardCount) + "/" + std::to_string(need);
            count = short_ ? StringExtensions::Coloring(text, ShortColor) : text;
        }
        NullExtensions::UpdateText(textCardCount, count);
    }
    NullExtensions::UpdateText(textSkillDescription, skillText);
    NullExtensions::UpdateText(textSkillCount, countText);
    NullExtensions::UpdateText(textAbilityDescription, abilityText);
}

// Registers a builder under ClassName; the widgets are looked up when the engine runs it, not at
// registration.
void EnhanceInfoDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        using platform::ui::Text;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<EnhanceInfoDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel there is nothing to search, so all references stay unset and no handler
        // is attached.
        if (!root)
            return;
        dialog.iconRoot = TemplateBinding::Find(root, Bind::IconRoot);
        dialog.iconName = TemplateBinding::Find<Text>(root, Bind::TextIconName);
        dialog.objLvUp = TemplateBinding::Find(root, Bind::ObjLvUp);
        dialog.textLvUp = TemplateBinding::Find<Text>(root, Bind::TextLvUp);
        dialog.objLvCheck = TemplateBinding::Find(root, Bind::ObjLvCheck);
        dialog.textLvCheck = TemplateBinding::Find<Text>(root, Bind::TextLvCheck);
        dialog.imgSkillBase = TemplateBinding::Find<platform::ui::Image>(root, Bind::SkillBase);
        dialog.textSkillLabel = TemplateBinding::Find<Text>(root, Bind::TextSkillLabel);
        dialog.textSkillName = TemplateBinding::Find<Text>(root, Bind::TextSkillName);
        dialog.textSkillDescription = TemplateBinding::Find<Text>(root, Bind::TextSkillDescription);
        dialog.textSkillCount = TemplateBinding::Find<Text>(root, Bind::TextSkillCount);
        dialog.imgAbilityBase = TemplateBinding::Find<platform::ui::Image>(root, Bind::AbilityBase);
        dialog.textAbilityDescription = TemplateBinding::Find<Text>(root, Bind::TextAbilityDescription);
        dialog.objSpace = TemplateBinding::Find(root, Bind::ObjSpace);
        dialog.objCardCount = TemplateBinding::Find(root, Bind::ObjCardCount);
        dialog.textCardCount = TemplateBinding::Find<Text>(root, Bind::TextCardCount);
        dialog.textEnhanceIntro = TemplateBinding::Find<Text>(root, Bind::TextEnhanceIntro);
        dialog.textBtnEnhance = TemplateBinding::Find<Text>(root, Bind::TextBtnEnhance);
        // The click handlers hold this plain pointer, so the dialog has to outlive its buttons'
        // handlers.
        auto* self = &dialog;
        // OnClick both attaches the handler and returns the button, which is kept so that its
        // interactable state can be changed later.
        dialog.btnLvBack = TemplateBinding::OnClick(root, Bind::ButtonLvBack, [self] { self->OnLvBackButtonTapped(); });
        dialog.btnLvNext = TemplateBinding::OnClick(root, Bind::ButtonLvNext, [self] { self->OnLvNextButtonTapped(); });
        dialog.btnLvMax = TemplateBinding::OnClick(root, Bind::ButtonLvMax, [self] { self->OnLvMaxButtonTapped(); });
        dialog.btnEnhance = TemplateBinding::OnClick(root, Bind::ButtonEnhance, [self] { self->OnEnhanceButtonTapped(); });
    });
}

}

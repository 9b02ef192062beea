/*
 * Fills and runs the dialog shown for one raid quest: quest facts, score bonuses, deck choice,
 * unit and enemy icons, and the warnings for two deadlines. On opening, texts are set first, then
 * the equipment bonus, then the deck, because the deck step reads the equipment sum for its total.
 * A once-per-interval routine then refreshes the warnings until no deadline is running. Choosing a
 * deck writes the index to the user record, and the unit icons are rebuilt from what that record
 * holds. Tapping an icon stores the picked unit or enemy in the dialog and closes it. References
 * to scene parts are looked up when the scene is built and tested before use.
 */
#include "raid/boss/RaidQuestInfoDialog.h"

#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "foundation/TextFormat.h"
#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEnemyIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/WebViewDialog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brenmar::Menu {

using platform::engine::Ref;
using platform::engine::SceneObject;

namespace {

// An empty reference is skipped, so a layout without this label still opens.
void SetText(Ref<platform::ui::Text> const& text, std::string value)
{
    if (auto* label = text.Get())
        label->SetText(std::move(value));
}

void SetShown(Ref<SceneObject> const& part, bool shown)
{
    if (auto* found = part.Get())
        found->SetActive(shown);
}

// Drops the fraction towards zero, so 12.9 gives 12 and -0.5 gives 0. The clamp comes before the
// cast because casting a double outside the int32 range is undefined; a deadline very far away
// becomes the largest int32 instead.
std::int32_t ToInt32(double seconds)
{
    return static_cast<std::int32_t>(std::clamp(std::trunc(seconds), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
        static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

// Icons in rows of five, centred on their root, in the order given.
void PlaceInGrid(SceneObject& icon, std::size_t index, std::size_t count, float scale)
{
    constexpr std::size_t Columns = 5;
    if (auto* rect = icon.GetComponent<platform::ui::RectTransform>()) {
        // Rounds up: 7 icons give (7 + 4) / 5 = 2 rows, while 5 icons give 9 / 5 = 1.
        auto const rows = (count + Columns - 1) / Columns;
        auto const column = static_cast<float>(index % Columns);
        auto const row = static_cast<float>(index / Columns);
        // Spacing follows the scale, so the gaps shrink or grow together with the icons.
        float const spacing = RaidQuestInfoDialog::IconSpacing * scale;
        // For 7 icons, index 6 is column 1, row 1: x is (1 - 2) * spacing and y is (0.5 - 1) *
        // spacing, one step left of centre and half a step below it. Row 0 is on top because y
        // falls as the row grows. A short row fills from the left column.
        rect->SetAnchoredPosition({ (column - (Columns - 1) / 2.0f) * spacing, ((static_cast<float>(rows) - 1.0f) / 2.0f - row) * spacing });
    }
    icon.GetTransform().SetLocalScale({ scale, scale, scale });
}

}

// Both pointers may be null. Without a chapter, or with an unnamed one, the default name is used;
// fields that depend on a missing source keep their initial values.
RaidQuestInfoDialogData::RaidQuestInfoDialogData(std::int32_t raidStamina, Data::QuestChapterData const* chapter, Data::RaidBossInfoResponse const* answer)
    : RaidStamina(raidStamina)
    , Name(chapter && !chapter->Name().empty() ? chapter->Name() : std::string(DefaultName))
{
    if (chapter) {
        Wave = static_cast<std::int32_t>(chapter->GetQuestSectionDatas().size());
        Cost = chapter->cost;
        EnemyDatas = chapter->GetEnemyGroupDatas();
        Url = chapter->NewsUrl();
        LimitTime = chapter->LimitSecond();
    }
    if (!answer)
        return;
    RaidId = answer->RaidId();
    if (auto const raid = answer->RaidData())
        RaidEndDate = raid->SubjugationEndDateTime();
    // The escape date is taken only for individual raids; for other categories it stays unset, and
    // so no escape countdown is started.
    if (answer->Category() == Data::RaidCategory::Individual)
        EscapeDate = answer->RaidBossEscapeDateTime();
    GroupSubjugationScoreBonus = answer->GroupSubjugationScoreBonus();
}

void RaidQuestInfoDialog::OnOpen()
{
    // Clears the choice of an earlier opening, so that a result found after closing belongs to
    // this one.
    SelectUnitInfo = nullptr;
    SelectEnemyData = nullptr;
    // Stands in when no data was set, so the texts below need no null checks. It must outlive the
    // reference taken on the next line.
    RaidQuestInfoDialogData const empty(0, nullptr, nullptr);
    auto const& data = dialogData ? *dialogData : empty;
    SetText(chapterNameText, data.Name);
    SetText(waveText, Format(WaveFormat, data.Wave));
    // The cost label shows the raid stamina passed in, not the chapter's own cost.
    SetText(costText, Format(CostFormat, data.RaidStamina));
    if (auto* button = infoButton.Get())
        button->Object().SetActive(!data.Url.empty());
    SetText(limitTimeText, LimitTimeHead + Pellorin::Utils::GetSecondText(data.LimitTime));
    // The attack bonus is 100 per point of stamina, so 3 points show 300. With a single point the
    // panel is hidden.
    SetShown(attackBonusPanel, data.RaidStamina > 1);
    SetText(attackBonusText, Format(BonusFormat, data.RaidStamina * 100));
    SetText(groupBonusText, Format(BonusFormat, data.GroupSubjugationScoreBonus));
    // Must run before the deck is selected: UpdateDeckInfo adds equipBonus into the total but does
    // not compute it.
    SetEquipBonus();
    for (std::size_t i = 0; i < deckSelectButtons.size(); ++i) {
        auto& entry = deckSelectButtons[i];
        // Set before OnDeckSelected below, which compares this index to decide which button is the
        // current one.
        entry.DeckIndex = static_cast<std::int32_t>(i);
        SetText(entry.textDeckName, Format("{0}", static_cast<std::int32_t>(i + 1)));
    }
    auto const& user = Data::DB::User();
    auto const current = user ? user->CurrentDeckIndex() : std::nullopt;
    // With no user or no stored index, the first deck is selected.
    OnDeckSelected(current.value_or(0));
    CreateEnemyIcons();

    // Both deadlines become device-clock countdowns once, here.
    m_endCountdown.reset();
    // Cleared first, so a deadline from an earlier opening cannot go on when the new data has
    // none.
    m_escapeCountdown.reset();
    if (data.RaidEndDate) {
        m_endCountdown.emplace();
        // A date already past gives a negative count here, which the first check below treats as
        // expired if it is still zero or less.
        m_endCountdown->StartFromNow(ToInt32((*data.RaidEndDate - Data::DB::GetTimeNow()).TotalSeconds()));
    }
    if (data.EscapeDate) {
        m_escapeCountdown.emplace();
        // The escape date is subtracted from the device clock, whereas the end date above uses the
        // time from DB. Keep each date paired with its own clock.
        auto const left = std::chrono::duration_cast<std::chrono::seconds>(*data.EscapeDate - platform::engine::DeviceNow()).count();
        m_escapeCountdown->StartFromNow(ToInt32(static_cast<double>(left)));
    }
    // Stops the routine of an earlier opening, so two of them never refresh the same labels.
    StopRoutine(m_timer);
    m_timer = {};
    // The first refresh happens at once, so the warnings are right before the first wait. If
    // nothing is running, no routine is started.
    if (!WorkingLimitCountDown())
        return;
    // The dialog is passed as a parameter, not captured: a coroutine copies its parameters into
    // its own frame, while captures would live in the temporary lambda, which is gone by the first
    // resume.
    m_timer = StartRoutine([](RaidQuestInfoDialog* self) -> platform::engine::Routine {
        do {
            co_await platform::engine::WaitSeconds(TimerSeconds);
        } while (self->WorkingLimitCountDown());
    }(this));
}

// Refreshes both deadline warnings and returns whether at least one is still running, which is
// what keeps the timer routine going.
bool RaidQuestInfoDialog::WorkingLimitCountDown()
{
    if (!m_endCountdown && !m_escapeCountdown) {
        SetShown(warningEndTimePanel, false);
        SetShown(warningEscapeTimePanel, false);
        return false;
    }
    std::int32_t const limit = dialogData ? dialogData->LimitTime : 0;
    // One part per deadline: true while it still runs.
    auto const part = [&](std::optional<Data::Countdown> const& countdown, Ref<SceneObject> const& panel, Ref<platform::ui::Text> const& text) {
        if (!countdown) {
            SetShown(panel, false);
            return false;
        }
        auto const remaining = countdown->RemainSeconds();
        // The warning appears only below the limit: with a limit of 300, 300 seconds left keeps it
        // hidden and 299 shows it.
        SetShown(panel, remaining < limit);
        if (remaining <= 0) {
            // Either deadline passing is enough to disable OK, even while the other still runs.
            SetText(text, PassedTime);
            if (auto* button = okButton.Get())
                button->SetInteractable(false);
            return false;
        }
        SetText(text, Pellorin::Utils::GetSecondText(remaining));
        return true;
    };
    // Both results are computed before they are combined. Calling the second inside the || would
    // skip its refresh whenever the first is still running.
    bool const endRuns = part(m_endCountdown, warningEndTimePanel, remainEndTimeText);
    bool const escapeRuns = part(m_escapeCountdown, warningEscapeTimePanel, remainEscapeTimeText);
    return endRuns || escapeRuns;
}

// Sums the raid score bonus of the two equipment pieces into equipBonus. It starts from zero so
// that repeated openings do not add up; a missing user or piece counts as nothing.
void RaidQuestInfoDialog::SetEquipBonus()
{
    equipBonus = 0;
    auto const& user = Data::DB::User();
    std::int32_t const raidId = dialogData ? dialogData->RaidId : 0;
    if (user && user->WardaneInfo) {
        if (auto const first = user->WardaneInfo->GetEquipInfo1())
            equipBonus += first->GetRaidScoreUp(raidId);
        if (auto const second = user->WardaneInfo->GetEquipInfo2())
            equipBonus += second->GetRaidScoreUp(raidId);
    }
    SetText(equipBonusText, Format(BonusFormat, equipBonus));
}

void RaidQuestInfoDialog::OnDeckSelected(std::int32_t deckIndex)
{
    // An index beyond the buttons (a stored one from more decks) is taken as the nearest.
    deckIndex = std::clamp<std::int32_t>(deckIndex, 0, static_cast<std::int32_t>(deckSelectButtons.size()) - 1);
    // Stored before UpdateDeckInfo, which takes no index and reads it back from the user.
    if (auto const& user = Data::DB::User())
        user->UpdateCurrentDeckIndex(deckIndex);
    for (auto const& entry : deckSelectButtons) {
        // The current deck's button is disabled, which marks it and keeps it from being tapped
        // again.
        if (auto* button = entry.button.Get())
            button->SetInteractable(entry.DeckIndex != deckIndex);
    }
    UpdateDeckInfo();
}

// Rebuilds the unit icons for the user's current deck and recomputes the party and total bonuses.
// Relies on equipBonus being up to date.
void RaidQuestInfoDialog::UpdateDeckInfo()
{
    auto const& user = Data::DB::User();
    auto const index = user ? user->CurrentDeckIndex().value_or(0) : 0;
    // An index outside the deck list gives no deck. The units then stay null and the slots are
    // drawn as empty ones.
    auto const deck = user && index >= 0 && static_cast<std::size_t>(index) < user->DeckInfos.size() ? user->DeckInfos[static_cast<std::size_t>(index)] : nullptr;
    std::array<std::shared_ptr<Data::UnitInfo>, Data::DeckInfo::SlotCount> units {};
    if (deck)
        units = deck->GetUnitInfos();
    std::int32_t const raidId = dialogData ? dialogData->RaidId : 0;
    partyBonus = 0;
    Ref<RaidQuestInfoDialog> self(this);
    for (std::size_t i = 0; i < units.size() && i < unitSlots.size(); ++i) {
        auto const& unit = units[i];
        std::int32_t const bonus = unit ? unit->GetRaidScoreUp(raidId) : 0;
        partyBonus += bonus;
        // The old icon is hidden before it is destroyed, and its reference is cleared, so a slot
        // that gets no new icon does not keep pointing to the old one.
        if (auto* old = cardUnitIcons[i].Get()) {
            old->Object().SetActive(false);
            old->GetEngine().Destroy(old->Object());
        }
        cardUnitIcons[i] = {};
        if (auto* slot = unitSlots[i].Get()) {
            // The callback holds a Ref and tests it on each press, rather than relying on a raw
            // pointer to the dialog.
            auto* icon = CardUnitIcon::CreateIcon(slot, unit, false, {}, [self](CardUnitIcon* pressed) {
                // An empty slot has nothing to show.
                if (auto* dialog = self.Get(); dialog && pressed->OwnedInfo)
                    dialog->CloseWithUnit(pressed->OwnedInfo);
            }, true, true);
            if (icon) {
                icon->Object().SetName("CardUnitIcon_" + std::to_string(i));
                cardUnitIcons[i] = icon;
            }
        }
        // The slot's bonus panel shows only for a positive bonus, but the party sum above takes
        // the value as it is.
        SetShown(unitBonusPanels[i], bonus > 0);
        SetText(unitBonusTexts[i], bonus > 0 ? Format("{0}", bonus) : std::string());
    }
    SetText(partyBonusText, Format(BonusFormat, partyBonus));
    std::int32_t const group = dialogData ? dialogData->GroupSubjugationScoreBonus : 0;
    // Group 20, party 30 and equipment 10 show 60. The attack bonus from stamina is displayed
    // separately and is not part of this sum.
    SetText(totalBonusText, Format(BonusFormat, group + partyBonus + equipBonus));
}

void RaidQuestInfoDialog::CreateEnemyIcons()
{
    m_enemyIcons.clear();
    auto* root = goEnemyIconRoot.Get();
    if (!root || !dialogData)
        return;
    std::vector<std::shared_ptr<Data::EnemyData>> enemies;
    for (auto const& enemy : dialogData->EnemyDatas) {
        // Null entries are dropped before sorting, because the sort reads a field of each enemy.
        if (enemy)
            enemies.push_back(enemy);
        else
            platform::Log::Warning("RaidQuestInfoDialog: an enemy of '" + dialogData->Name + "' has no master record; it is left out");
    }
    // Stable, so enemies with equal sort values keep the order they have in the quest data.
    std::ranges::stable_sort(enemies, {}, [](auto const& enemy) { return enemy->sort; });
    // Cut after sorting, so the enemies left out are those with the highest sort values.
    if (enemies.size() > MaxEnemyIcons)
        enemies.resize(MaxEnemyIcons);
    Ref<RaidQuestInfoDialog> self(this);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        auto* icon = CardEnemyIcon::CreateIcon(root, enemies[i], {}, [self](CardEnemyIcon* pressed) {
            if (auto* dialog = self.Get())
                dialog->CloseWithEnemy(pressed->EnemyData);
        });
        // An icon that could not be created leaves its cell empty; the others keep their places,
        // since position depends on the index in the list.
        if (!icon)
            continue;
        icon->Object().SetName("CardEnemyIcon_" + std::to_string(i));
        PlaceInGrid(icon->Object(), i, enemies.size(), cardEnemyIconScale);
        m_enemyIcons.emplace_back(&icon->Object());
    }
}

// Clears the enemy choice so that at most one of the two is set, and stores the unit before Close,
// so code run by closing already finds it.
void RaidQuestInfoDialog::CloseWithUnit(std::shared_ptr<Data::UnitInfo> unit)
{
    SelectEnemyData = nullptr;
    SelectUnitInfo = std::move(unit);
    Close(true);
}

// Counterpart of CloseWithUnit: the unit choice is cleared and the enemy stored before closing.
void RaidQuestInfoDialog::CloseWithEnemy(std::shared_ptr<Data::EnemyData> enemy)
{
    SelectUnitInfo = nullptr;
    SelectEnemyData = std::move(enemy);
    Close(true);
}

void RaidQuestInfoDialog::OnInfoButtonTapped()
{
    if (!dialogData || dialogData->Url.empty())
        return;
    MenuAudio::Tap();
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(dialogData->Url));
}

// Registers a builder under the class name. When the scene is built, it creates the dialog, looks
// up its parts in the template and connects the buttons; the data is filled in later by OnOpen.
void RaidQuestInfoDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RaidQuestInfoDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel the references stay empty, and the methods above skip such parts.
        if (!root)
            return;
        dialog.chapterNameText = TemplateBinding::Find<platform::ui::Text>(root, Bind::ChapterNameText);
        dialog.waveText = TemplateBinding::Find<platform::ui::Text>(root, Bind::WaveText);
        dialog.costText = TemplateBinding::Find<platform::ui::Text>(root, Bind::CostText);
        dialog.limitTimeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::LimitTimeText);
        dialog.warningEscapeTimePanel = TemplateBinding::Find(root, Bind::WarningEscapeTimePanel);
        dialog.remainEscapeTimeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::RemainEscapeTimeText);
        dialog.warningEndTimePanel = TemplateBinding::Find(root, Bind::WarningEndTimePanel);
        dialog.remainEndTimeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::RemainEndTimeText);
        dialog.attackBonusPanel = TemplateBinding::Find(root, Bind::AttackBonusPanel);
        dialog.attackBonusText = TemplateBinding::Find<platform::ui::Text>(root, Bind::AttackBonusText);
        dialog.groupBonusText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupBonusText);
        dialog.partyBonusText = TemplateBinding::Find<platform::ui::Text>(root, Bind::PartyBonusText);
        dialog.equipBonusText = TemplateBinding::Find<platform::ui::Text>(root, Bind::EquipBonusText);
        dialog.totalBonusText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TotalBonusText);
        // Bind::Units must not hold more entries than the dialog's slot arrays, which are indexed
        // by the same counter.
        for (std::size_t i = 0; i < Bind::Units.size(); ++i) {
            dialog.unitSlots[i] = TemplateBinding::Find(root, Bind::Units[i]);
            if (auto* slot = dialog.unitSlots[i].Get()) {
                // Searched under the slot and not under the root, because the same two names are
                // used for every slot.
                dialog.unitBonusPanels[i] = TemplateBinding::Find(slot, Bind::UnitBonusPanel);
                dialog.unitBonusTexts[i] = TemplateBinding::Find<platform::ui::Text>(slot, Bind::UnitBonusText);
            }
        }
        dialog.goEnemyIconRoot = TemplateBinding::Find(root, Bind::EnemyIconRoot);
        Ref<RaidQuestInfoDialog> self(&dialog);
        dialog.infoButton = TemplateBinding::OnClick(root, Bind::InfoButton, [self] {
            if (auto* found = self.Get())
                found->OnInfoButtonTapped();
        });
        for (std::size_t i = 0; i < Bind::DeckButtons.size(); ++i) {
            auto& entry = dialog.deckSelectButtons[i];
            entry.DeckIndex = static_cast<std::int32_t>(i);
            // Captures the position and not the entry, then reads DeckIndex through the checked
            // dialog at the time of the tap.
            entry.button = TemplateBinding::OnClick(root, Bind::DeckButtons[i], [self, i] {
                auto* found = self.Get();
                if (!found)
                    return;
                MenuAudio::Tap();
                found->OnDeckSelected(found->deckSelectButtons[i].DeckIndex);
            });
            if (auto* button = entry.button.Get())
                entry.textDeckName = TemplateBinding::Find<platform::ui::Text>(&button->Object(), "Text");
        }
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] {
            if (auto* found = self.Get())
                found->OnCancelButtonTapped();
        });
        // This button is kept, unlike the cancel one, because the countdown disables it once a
        // deadline has passed.
        dialog.okButton = TemplateBinding::OnClick(root, Bind::ButtonOK, [self] {
            if (auto* found = self.Get())
                found->OnOKButtonTapped();
        });
    });
}

}

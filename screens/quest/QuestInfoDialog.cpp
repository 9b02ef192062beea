/*
 * Shows a quest's details, lets the player pick a deck, and leaves the outcome in fields of the
 * dialog. OnOpen fills the texts and builds the icon rows; OnDeckSelected stores the chosen index
 * in the user and rebuilds the deck row. CloseWithUnit, CloseWithEnemy and the skip button each
 * call ClearResults before setting their own field, so at most one outcome is set. RegisterScene
 * ties the template's parts and clicks to the dialog.
 */
#include "screens/quest/QuestInfoDialog.h"

#include "foundation/NullExtensions.h"
#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/EnemyData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/DeckInfo.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/TextFormat.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEnemyIcon.h"
#include "screens/parts/CardTreasureBoxIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/WebViewDialog.h"

#include <algorithm>

namespace Brenmar::Menu {

using platform::engine::Ref;
using platform::engine::SceneObject;

namespace {

// Icons side by side, centred on their root, in the order given.
void PlaceInRow(SceneObject& icon, std::size_t index, std::size_t count, float scale)
{
    if (auto* rect = icon.GetComponent<platform::ui::RectTransform>()) {
        // The middle of the row lies at (count - 1) / 2: three icons stand at -1, 0 and 1
        // spacings, four at -1.5 to 1.5. The spacing shrinks with the scale, so the gaps keep
        // their proportion. The casts come before the subtraction, because an unsigned index minus
        // a larger number would wrap.
        float const offset = (static_cast<float>(index) - (static_cast<float>(count) - 1.0f) / 2.0f) * QuestInfoDialog::IconSpacing * scale;
        rect->SetAnchoredPosition({ offset, 0.0f });
    }
    icon.GetTransform().SetLocalScale({ scale, scale, scale });
}

}

std::shared_ptr<QuestInfoDialogData> QuestInfoDialogData::FromChapter(Data::QuestChapterData const& chapter, Data::QuestChapterInfo const& info)
{
    auto data = std::make_shared<QuestInfoDialogData>();
    data->Name = chapter.Name();
    // One wave per quest section, so a chapter with three sections shows 3.
    data->Wave = static_cast<std::int32_t>(chapter.GetQuestSectionDatas().size());
    data->Cost = chapter.cost;
    data->TreasureBoxDatas = chapter.GetDropTreasureBoxDatas();
    data->EnemyDatas = chapter.GetEnemyGroupDatas();
    data->Url = chapter.NewsUrl();
    data->AvailableQuestSkip = chapter.AvailableQuestSkip();
    data->IsClear = info.IsClear();
    data->IsClearRanking = chapter.IsClearRanking();
    data->QuestScoreRank = info.ScoreRank();
    data->BestScore = info.Score();
    return data;
}

// Resets all three outcome fields together, so that one left from an earlier choice cannot be read
// as the new result.
void QuestInfoDialog::ClearResults()
{
    ShowQuestSkipDialog = false;
    SelectUnitInfo = nullptr;
    SelectEnemyData = nullptr;
}

void QuestInfoDialog::OnOpen()
{
    // Done on opening too, so that a close without a choice reports nothing from the time before.
    ClearResults();
    // An empty record serves when no data came, which spares the lines below a null check. It is a
    // named local because data may refer to it until the method ends.
    QuestInfoDialogData const empty;
    auto const& data = dialogData ? *dialogData : empty;
    NullExtensions::UpdateText(textName, data.Name);
    NullExtensions::UpdateText(textWave, Format(WaveFormat, data.Wave));
    NullExtensions::UpdateText(textCost, Format(CostFormat, data.Cost));

    NullExtensions::UpdateActive(goQuestScoreRankRoot, data.IsClearRanking);
    ImageExtensions::SetSprite(scoreRankImage.Get(), Data::DB::GetScoreRankIcon(data.QuestScoreRank));
    // A score of zero or less counts as none yet and shows the NoBestScore text.
    NullExtensions::UpdateText(bestScoreText, data.BestScore <= 0 ? std::string(NoBestScore) : IntegerExtensions::ToNumString(data.BestScore));

    CreateTreasureBoxIcons();
    CreateEnemyIcons();
    SetupDeckButtons();

    auto const& user = Data::DB::User();
    NullExtensions::UpdateActive(goMaxTresureBoxRoot, user && user->IsMaxTreasureBox());
    if (auto* button = btnInfo.Get())
        button->Object().SetActive(!data.Url.empty());
    // Skipping needs both the chapter's permission and an earlier clear by the player.
    NullExtensions::UpdateActive(goQuestSkipRoot, data.AvailableQuestSkip && data.IsClear);
    NullExtensions::UpdateText(skipDiamondText, Format(SkipGemFormat, Data::DBTexts::QuestSkipGemCount));
}

void QuestInfoDialog::CreateTreasureBoxIcons()
{
    auto* root = goTreasureBoxIconRoot.Get();
    if (!root || !dialogData)
        return;
    // Missing boxes are dropped before the row is counted, so the icons are centred on those that
    // remain.
    std::vector<std::shared_ptr<Data::TreasureBoxData>> boxes;
    for (auto const& box : dialogData->TreasureBoxDatas) {
        if (box)
            boxes.push_back(box);
        else
            platform::Log::Warning("QuestInfoDialog: a drop of '" + dialogData->Name + "' names a box without a master record; it is left out");
    }
    // Boxes with equal ids keep the order in which the chapter gave them. The sort works on the
    // local list and leaves dialogData as it was.
    std::ranges::stable_sort(boxes, {}, [](auto const& box) { return box->TreasureBoxId(); });
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The tap is left to the icon itself: unlike an enemy or a unit, a box sets no outcome
        // here.
        auto* icon = CardTreasureBoxIcon::CreateIcon(root, boxes[i], true, [](CardTreasureBoxIcon* tapped) { tapped->OnInfoButtonTapped(); }, {});
        // A box whose icon could not be made still takes up its place, since index and count
        // include it.
        if (!icon)
            continue;
        icon->Object().SetName("CardTreasureBoxIcon_" + std::to_string(boxes[i]->TreasureBoxId()));
        PlaceInRow(icon->Object(), i, boxes.size(), cardTreasureBoxIconScale);
    }
}

void QuestInfoDialog::CreateEnemyIcons()
{
    auto* root = goEnemyIconRoot.Get();
    if (!root || !dialogData)
        return;
    std::vector<std::shared_ptr<Data::EnemyData>> enemies;
    for (auto const& enemy : dialogData->EnemyDatas) {
        if (enemy)
            enemies.push_back(enemy);
        else
            platform::Log::Warning("QuestInfoDialog: an enemy of '" + dialogData->Name + "' has no master record; it is left out");
    }
    // Ordered by the sort value and not by the enemy's id; equal values keep the chapter's order.
    std::ranges::stable_sort(enemies, {}, [](auto const& enemy) { return enemy->sort; });
    // The press handlers hold a Ref and not the bare pointer, so a press that comes after the
    // dialog is gone does nothing.
    Ref<QuestInfoDialog> self(this);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        auto* icon = CardEnemyIcon::CreateIcon(root, enemies[i], {}, [self](CardEnemyIcon* pressed) {
            if (auto* dialog = self.Get())
                dialog->CloseWithEnemy(pressed->EnemyData);
        });
        if (!icon)
            continue;
        icon->Object().SetName("CardEnemyIcon_" + std::to_string(enemies[i]->enemy_id));
        PlaceInRow(icon->Object(), i, enemies.size(), cardEnemyIconScale);
    }
}

void QuestInfoDialog::SetupDeckButtons()
{
    // Decks count from 0 in the code and from 1 on the screen, so index 0 reads "1".
    for (std::size_t i = 0; i < deckSelectButtons.size(); ++i) {
        auto& entry = deckSelectButtons[i];
        entry.DeckIndex = static_cast<std::int32_t>(i);
        NullExtensions::UpdateText(entry.textDeckName, Format("{0}", static_cast<std::int32_t>(i + 1)));
    }
    auto const& user = Data::DB::User();
    // No user and no stored deck both lead to the first one. Going through OnDeckSelected fills
    // the row just as a tap does, and also writes the index back to the user on opening.
    auto const current = user ? user->CurrentDeckIndex() : std::nullopt;
    OnDeckSelected(current.value_or(0));
}

void QuestInfoDialog::OnDeckSelected(std::int32_t deckIndex)
{
    auto const& user = Data::DB::User();
    // An index beyond the buttons (a stored one from more decks) is taken as the nearest.
    deckIndex = std::clamp<std::int32_t>(deckIndex, 0, static_cast<std::int32_t>(deckSelectButtons.size()) - 1);
    // The clamped index is what gets stored: with three buttons, a stored 7 becomes 2 as soon as
    // the dialog opens.
    if (user)
        user->UpdateCurrentDeckIndex(deckIndex);
    // The chosen deck's button alone is locked, which also keeps a second tap from rebuilding the
    // same row.
    for (auto const& entry : deckSelectButtons) {
        if (auto* button = entry.button.Get())
            button->SetInteractable(entry.DeckIndex != deckIndex);
    }
    for (auto const& shown : deckCardUnitIcons) {
        if (auto* icon = shown.Get()) {
            // Hidden before it is destroyed, so the old icon is out of sight even if its removal
            // is put off, and does not overlap the new ones.
            icon->Object().SetActive(false);
            icon->GetEngine().Destroy(icon->Object());
        }
    }
    deckCardUnitIcons.clear();
    auto* root = goDeckIconRoot.Get();
    // The user may have fewer decks than there are buttons. Such an index gives no deck, and the
    // row is then built from null units, one per slot.
    auto const deck = user && static_cast<std::size_t>(deckIndex) < user->DeckInfos.size() ? user->DeckInfos[static_cast<std::size_t>(deckIndex)] : nullptr;
    if (!root)
        return;
    std::array<std::shared_ptr<Data::UnitInfo>, Data::DeckInfo::SlotCount> units {};
    if (deck)
        units = deck->GetUnitInfos();
    Ref<QuestInfoDialog> self(this);
    for (std::size_t i = 0; i < units.size(); ++i) {
        auto* icon = CardUnitIcon::CreateIcon(root, units[i], false, {}, [self](CardUnitIcon* pressed) {
            // An empty slot has nothing to show.
            if (auto* dialog = self.Get(); dialog && pressed->OwnedInfo)
                dialog->CloseWithUnit(pressed->OwnedInfo);
        }, true, true);
        if (!icon)
            continue;
        icon->Object().SetName("CardUnitIcon_" + std::to_string(i));
        // The count is the fixed number of slots, so a unit keeps its slot's position however many
        // others are empty.
        PlaceInRow(icon->Object(), i, units.size(), 1.0f);
        // Kept for the next selection, which has to remove these icons before it adds its own.
        deckCardUnitIcons.emplace_back(icon);
    }
}

// The unit is taken by value, so the dialog holds its own share once the icon that supplied it is
// gone. The field is set before Close, so that code run by the closing can already read it.
void QuestInfoDialog::CloseWithUnit(std::shared_ptr<Data::UnitInfo> unit)
{
    ClearResults();
    SelectUnitInfo = std::move(unit);
    Close(true);
}

void QuestInfoDialog::CloseWithEnemy(std::shared_ptr<Data::EnemyData> enemy)
{
    ClearResults();
    SelectEnemyData = std::move(enemy);
    Close(true);
}

void QuestInfoDialog::OnInfoButtonTapped()
{
    // OnOpen hides the button for an empty Url; this check also covers a dialog opened without
    // data.
    if (!dialogData || dialogData->Url.empty())
        return;
    MenuAudio::Tap();
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(dialogData->Url));
}

// Only records the wish to skip: no gems are spent and no quest is changed here.
void QuestInfoDialog::OnQuestSkipButtonTapped()
{
    MenuAudio::Tap();
    ClearResults();
    ShowQuestSkipDialog = true;
    Close(true);
}

void QuestInfoDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<QuestInfoDialog>(e, frame);
        auto* root = frame.panel;
        // With no panel there is nothing to search, so the fields stay unbound.
        if (!root)
            return;
        dialog.textName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextName);
        dialog.textWave = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextWave);
        dialog.textCost = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCost);
        dialog.goTreasureBoxIconRoot = TemplateBinding::Find(root, Bind::TreasureBoxIconRoot);
        dialog.goEnemyIconRoot = TemplateBinding::Find(root, Bind::EnemyIconRoot);
        dialog.goDeckIconRoot = TemplateBinding::Find(root, Bind::DeckIconRoot);
        dialog.goMaxTresureBoxRoot = TemplateBinding::Find(root, Bind::MaxTresureBoxRoot);
        dialog.goQuestScoreRankRoot = TemplateBinding::Find(root, Bind::QuestScoreRankRoot);
        dialog.scoreRankImage = TemplateBinding::Find<platform::ui::Image>(root, Bind::ScoreRankImage);
        dialog.bestScoreText = TemplateBinding::Find<platform::ui::Text>(root, Bind::BestScoreText);
        dialog.goQuestSkipRoot = TemplateBinding::Find(root, Bind::QuestSkipRoot);
        dialog.skipDiamondText = TemplateBinding::Find<platform::ui::Text>(root, Bind::SkipDiamondText);
        Ref<QuestInfoDialog> self(&dialog);
        dialog.btnInfo = TemplateBinding::OnClick(root, Bind::ButtonInfo, [self] {
            if (auto* found = self.Get())
                found->OnInfoButtonTapped();
        });
        TemplateBinding::OnClick(root, Bind::ButtonSkip, [self] {
            if (auto* found = self.Get())
                found->OnQuestSkipButtonTapped();
        });
        // The loop runs over the bound paths, so deckSelectButtons needs at least as many entries
        // as Bind::DeckButtons.
        for (std::size_t i = 0; i < Bind::DeckButtons.size(); ++i) {
            auto& entry = dialog.deckSelectButtons[i];
            entry.DeckIndex = static_cast<std::int32_t>(i);
            // The index is captured by value and the entry looked up again at the tap, since a
            // reference to the entry would dangle once the dialog is destroyed.
            entry.button = TemplateBinding::OnClick(root, Bind::DeckButtons[i], [self, i] {
                auto* found = self.Get();
                if (!found)
                    return;
                // The sound is played here and not in OnDeckSelected, which also runs on opening,
                // when nothing was tapped.
                MenuAudio::Tap();
                found->OnDeckSelected(found->deckSelectButtons[i].DeckIndex);
            });
            // Searched below its own button, because the name "Text" alone would not tell the
            // decks apart.
            if (auto* button = entry.button.Get())
                entry.textDeckName = TemplateBinding::Find<platform::ui::Text>(&button->Object(), "Text");
        }
        // Only the clicks matter for cancel and OK, so the buttons that OnClick returns are not
        // kept.
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] {
            if (auto* found = self.Get())
                found->OnCancelButtonTapped();
        });
        TemplateBinding::OnClick(root, Bind::ButtonOK, [self] {
            if (auto* found = self.Get())
                found->OnOKButtonTapped();
        });
    });
}

}

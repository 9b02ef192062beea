/*
 * Holds the chapter information dialog and the data object it is opened with. The data object
 * carries display values taken from a chapter and the player's record of it, and the dialog shows
 * them through controls looked up by the Bind paths. While open, the dialog also changes one thing
 * outside itself: the player's current deck, stored as soon as a deck button is tapped. When it
 * closes, the public result fields tell the opener whether to go to the skip dialog, a unit's
 * detail or an enemy's detail, so they must be read after the close.
 */
#pragma once

#include "data/Forward.h"
#include "data/master/QuestScoreRankTypes.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class QuestChapterInfo;
class UnitInfo;
}

namespace Brenmar::Menu {

class CardUnitIcon;
class QuestInfoDialogData;

// A chapter before its start: waves, stamina cost, best score, the boxes it
// drops, its enemies, the deck to take and the skip entry. OK starts the
// quest; a long press on a unit or an enemy, or the skip button, closes it
// as cancelled with that choice for the opener to follow.
class QuestInfoDialog : public DialogBase<QuestInfoDialog, QuestInfoDialogData> {
public:
    static constexpr char const* ClassName = "QuestInfoDialog";
    static constexpr char const* TemplatePath = "Menu/QuestInfoDialog";
    // Paths are relative to the dialog's template and must match its hierarchy exactly. Parts
    // nested under a root repeat the root's path, so renaming QuestScoreRankRoot or QuestSkipRoot
    // means changing their children's entries too. A new path belongs in All as well.
    struct Bind {
        static constexpr std::string_view TextName = "QuestInfoContents/TextName";
        static constexpr std::string_view TextWave = "QuestInfoContents/TextWave";
        static constexpr std::string_view TextCost = "QuestInfoContents/TextCost";
        static constexpr std::string_view ButtonInfo = "QuestInfoContents/ButtonInfo";
        static constexpr std::string_view TreasureBoxIconRoot = "QuestInfoContents/TreasureBoxIconRoot";
        static constexpr std::string_view EnemyIconRoot = "QuestInfoContents/EnemyIconRoot";
        static constexpr std::string_view MaxTresureBoxRoot = "QuestInfoContents/MaxTresureBoxRoot";
        static constexpr std::string_view QuestScoreRankRoot = "QuestInfoContents/QuestScoreRankRoot";
        static constexpr std::string_view ScoreRankImage = "QuestInfoContents/QuestScoreRankRoot/ScoreRankImage";
        static constexpr std::string_view BestScoreText = "QuestInfoContents/QuestScoreRankRoot/BestScoreText";
        static constexpr std::string_view ButtonDeck1 = "QuestInfoContents/DeckButtons/ButtonDeck1";
        static constexpr std::string_view ButtonDeck2 = "QuestInfoContents/DeckButtons/ButtonDeck2";
        static constexpr std::string_view ButtonDeck3 = "QuestInfoContents/DeckButtons/ButtonDeck3";
        static constexpr std::string_view DeckIconRoot = "QuestInfoContents/DeckIconRoot";
        static constexpr std::string_view QuestSkipRoot = "QuestInfoContents/QuestSkipRoot";
        static constexpr std::string_view ButtonSkip = "QuestInfoContents/QuestSkipRoot/ButtonSkip";
        static constexpr std::string_view SkipDiamondText = "QuestInfoContents/QuestSkipRoot/SkipDiamondText";
        static constexpr std::string_view ButtonCancel = "QuestInfoContents/ButtonCancel";
        static constexpr std::string_view ButtonOK = "QuestInfoContents/ButtonOK";
        // The position here is the zero-based deck index: ButtonDeck2 stands at 1 and picks the
        // deck stored as index 1.
        static constexpr std::array DeckButtons { ButtonDeck1, ButtonDeck2, ButtonDeck3 };
        static constexpr std::array All { TextName, TextWave, TextCost, ButtonInfo, TreasureBoxIconRoot, EnemyIconRoot, MaxTresureBoxRoot,
            QuestScoreRankRoot, ScoreRankImage, BestScoreText, ButtonDeck1, ButtonDeck2, ButtonDeck3, DeckIconRoot, QuestSkipRoot, ButtonSkip,
            SkipDiamondText, ButtonCancel, ButtonOK };
    };
    static constexpr char const* WaveFormat = "Wave数: {0}";
    static constexpr char const* CostFormat = "消費スタミナ: {0}";
    // Takes the place of a best score of zero or less; a score of 1 is already shown as a number.
    static constexpr char const* NoBestScore = "-";
    static constexpr char const* SkipGemFormat = "x{0}";
    // Icons placed side by side from the root's centre.
    static constexpr float IconSpacing = 210.0f;

    // One deck choice: its button, label and the deck it picks.
    struct DeckSelectButton {
        platform::engine::Ref<platform::ui::Button> button;
        platform::engine::Ref<platform::ui::Text> textDeckName;
        // Zero-based, while the label counts from one: index 0 is labelled "1".
        std::int32_t DeckIndex { 0 };
    };

    platform::engine::Ref<platform::ui::Text> textName;
    platform::engine::Ref<platform::ui::Text> textWave;
    platform::engine::Ref<platform::ui::Text> textCost;
    platform::engine::Ref<platform::engine::SceneObject> goTreasureBoxIconRoot;
    platform::engine::Ref<platform::engine::SceneObject> goEnemyIconRoot;
    platform::engine::Ref<platform::engine::SceneObject> goDeckIconRoot;
    // Shown once the player holds six treasure boxes; with five it stays hidden.
    platform::engine::Ref<platform::engine::SceneObject> goMaxTresureBoxRoot;
    // Hidden when the data has no Url to open.
    platform::engine::Ref<platform::ui::Button> btnInfo;
    float cardTreasureBoxIconScale { 1.0f };
    float cardEnemyIconScale { 1.0f };
    platform::engine::Ref<platform::engine::SceneObject> goQuestScoreRankRoot;
    platform::engine::Ref<platform::ui::Image> scoreRankImage;
    platform::engine::Ref<platform::ui::Text> bestScoreText;
    // Visible only if the chapter allows skipping and the player has cleared it.
    platform::engine::Ref<platform::engine::SceneObject> goQuestSkipRoot;
    platform::engine::Ref<platform::ui::Text> skipDiamondText;
    // Same length and order as Bind::DeckButtons. The button of the current deck is not
    // interactable, which also marks it as the chosen one.
    std::array<DeckSelectButton, 3> deckSelectButtons {};
    // One icon per deck slot, empty slots included, so a position in the vector equals the slot:
    // units in the first and third slots read as 1, 0, 3, 0.
    std::vector<platform::engine::Ref<CardUnitIcon>> deckCardUnitIcons;

    // How the dialog closed, for its opener.
    bool ShowQuestSkipDialog { false };
    // Null unless a long press on a deck unit closed the dialog.
    std::shared_ptr<Data::UnitInfo> SelectUnitInfo;
    std::shared_ptr<Data::EnemyData> SelectEnemyData;
    bool HasSelectUnitInfo() const { return SelectUnitInfo != nullptr; }
    bool HasSelectEnemyData() const { return SelectEnemyData != nullptr; }

    void OnOpen() override;
    void OnInfoButtonTapped();
    void OnQuestSkipButtonTapped();
    // Takes a zero-based index and stores it for the player at once, so a later cancel does not
    // restore the earlier deck.
    void OnDeckSelected(std::int32_t deckIndex);

    // Call once per engine before the dialog is first opened.
    static void RegisterScene(platform::engine::Engine& engine);

private:
    void CreateTreasureBoxIcons();
    void CreateEnemyIcons();
    void SetupDeckButtons();
    void ClearResults();
    // An empty deck slot has no unit to follow, so holding one must leave the dialog open.
    void CloseWithUnit(std::shared_ptr<Data::UnitInfo> unit);
    void CloseWithEnemy(std::shared_ptr<Data::EnemyData> enemy);
};

// Plain values with harmless defaults, so it can also be filled by hand without any chapter behind
// it.
class QuestInfoDialogData : public DialogDataBase {
public:
    // From the chapter and the player's record of it.
    static std::shared_ptr<QuestInfoDialogData> FromChapter(Data::QuestChapterData const& chapter, Data::QuestChapterInfo const& info);

    std::string Name;
    // Waves summed over the chapter's sections: two sections of one wave each give 2.
    std::int32_t Wave { 0 };
    std::int32_t Cost { 0 };
    // Ordered by box id, whatever the order of the drop records.
    std::vector<std::shared_ptr<Data::TreasureBoxData>> TreasureBoxDatas;
    // Each enemy once, in ascending sort value, even if it appears in several places of a wave.
    std::vector<std::shared_ptr<Data::EnemyData>> EnemyDatas;
    std::string Url;
    // Not enough alone to show the skip entry; IsClear must be true too.
    bool AvailableQuestSkip { false };
    bool IsClear { false };
    bool IsClearRanking { false };
    Data::QuestScoreRankTypes QuestScoreRank { Data::QuestScoreRankTypes::Undefined };
    std::int32_t BestScore { 0 };
};

}

/*
 * Declares the pre-battle raid dialog together with the data object it is opened with.
 * RaidQuestInfoDialogData gathers values from a chapter and a raid answer, and the dialog holds
 * references to the widgets that show them, two optional countdowns and the handle of a repeating
 * timer. A choice leaves the dialog through SelectUnitInfo or SelectEnemyData, which its opener
 * can test with the two Has methods. The per-unit and per-deck arrays depend on matching sizes and
 * order between the template paths and the widget references.
 */
#pragma once

#include "data/Forward.h"
#include "data/player/Countdown.h"
#include "foundation/DateTime.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
// A forward declaration is enough here, since the header names this type only as a pointer in a
// constructor parameter. Code that reads the answer needs the full definition.
class RaidBossInfoResponse;
class UnitInfo;
}

namespace Brenmar::Menu {

class CardUnitIcon;
// The dialog passes this type to DialogBase before its definition at the bottom of the header, so
// it is still incomplete at that point. Template code in the base that touches its members has to
// be instantiated after the full class has been seen.
class RaidQuestInfoDialogData;

// The confirmation before a raid battle: the chapter, its waves, the BP to
// spend, the time limit, the attack and score bonuses, the deck to take and
// the enemies; warned when the raid's end or the boss's escape comes before
// the time limit would. OK is confirmed; a long press on a unit or an enemy
// closes it as cancelled with that choice for the opener to follow.
class RaidQuestInfoDialog : public DialogBase<RaidQuestInfoDialog, RaidQuestInfoDialogData> {
public:
    static constexpr char const* ClassName = "RaidQuestInfoDialog";
    static constexpr char const* TemplatePath = "Menu/RaidQuestInfoDialog";
    struct Bind {
        static constexpr std::string_view ChapterNameText = "RaidQuestInfoContents/ChapterNameText";
        static constexpr std::string_view WaveText = "RaidQuestInfoContents/WaveText";
        static constexpr std::string_view CostText = "RaidQuestInfoContents/CostText";
        static constexpr std::string_view InfoButton = "RaidQuestInfoContents/InfoButton";
        static constexpr std::string_view LimitTimeText = "RaidQuestInfoContents/LimitTimeText";
        // Each warning text lies beneath its panel in the path, as the attack bonus text does, so
        // panel and text belong to one branch of the template. Moving a panel in the template
        // means changing both paths.
        static constexpr std::string_view WarningEscapeTimePanel = "RaidQuestInfoContents/WarningEscapeTimePanel";
        static constexpr std::string_view RemainEscapeTimeText = "RaidQuestInfoContents/WarningEscapeTimePanel/Text";
        static constexpr std::string_view WarningEndTimePanel = "RaidQuestInfoContents/WarningEndTimePanel";
        static constexpr std::string_view RemainEndTimeText = "RaidQuestInfoContents/WarningEndTimePanel/Text";
        static constexpr std::string_view AttackBonusPanel = "RaidQuestInfoContents/AttackBonusPanel";
        static constexpr std::string_view AttackBonusText = "RaidQuestInfoContents/AttackBonusPanel/Text";
        static constexpr std::string_view GroupBonusText = "RaidQuestInfoContents/GroupBonusText";
        static constexpr std::string_view PartyBonusText = "RaidQuestInfoContents/PartyBonusText";
        static constexpr std::string_view EquipBonusText = "RaidQuestInfoContents/EquipBonusText";
        static constexpr std::string_view TotalBonusText = "RaidQuestInfoContents/TotalBonusText";
        static constexpr std::string_view Unit1 = "RaidQuestInfoContents/Units/Unit1";
        static constexpr std::string_view Unit2 = "RaidQuestInfoContents/Units/Unit2";
        static constexpr std::string_view Unit3 = "RaidQuestInfoContents/Units/Unit3";
        static constexpr std::string_view Unit4 = "RaidQuestInfoContents/Units/Unit4";
        static constexpr std::string_view EnemyIconRoot = "RaidQuestInfoContents/EnemyIconRoot";
        static constexpr std::string_view ButtonDeck1 = "RaidQuestInfoContents/DeckButtons/ButtonDeck1";
        static constexpr std::string_view ButtonDeck2 = "RaidQuestInfoContents/DeckButtons/ButtonDeck2";
        static constexpr std::string_view ButtonDeck3 = "RaidQuestInfoContents/DeckButtons/ButtonDeck3";
        static constexpr std::string_view ButtonCancel = "RaidQuestInfoContents/ButtonCancel";
        static constexpr std::string_view ButtonOK = "RaidQuestInfoContents/ButtonOK";
        // Under each unit slot.
        static constexpr std::string_view UnitBonusPanel = "BonusPanel";
        // These two paths are relative to one unit slot, not to the dialog's root, because the
        // same names recur under each of the four units. That is also why they are left out of
        // All.
        static constexpr std::string_view UnitBonusText = "BonusPanel/Text";
        // The length is deduced from the list, here four, whereas unitSlots, cardUnitIcons,
        // unitBonusPanels and unitBonusTexts spell out their 4. Adding a fifth path would lengthen
        // this array alone, so the field sizes must change with it.
        static constexpr std::array Units { Unit1, Unit2, Unit3, Unit4 };
        // The length of three must agree with deckSelectButtons, which writes out its own size.
        static constexpr std::array DeckButtons { ButtonDeck1, ButtonDeck2, ButtonDeck3 };
        // This list is kept by hand. A path added above does not join it until it is named here as
        // well.
        static constexpr std::array All { ChapterNameText, WaveText, CostText, InfoButton, LimitTimeText, WarningEscapeTimePanel,
            RemainEscapeTimeText, WarningEndTimePanel, RemainEndTimeText, AttackBonusPanel, AttackBonusText, GroupBonusText, PartyBonusText,
            EquipBonusText, TotalBonusText, Unit1, Unit2, Unit3, Unit4, EnemyIconRoot, ButtonDeck1, ButtonDeck2, ButtonDeck3, ButtonCancel,
            ButtonOK };
    };
    static constexpr char const* WaveFormat = "Wave数: {0}";
    static constexpr char const* CostFormat = "消費BP: {0}";
    // The sign and the percent mark belong to the text, so a bonus of 15 reads "+15%" and the
    // number passed in should carry neither.
    static constexpr char const* BonusFormat = "+{0}%";
    // The trailing space separates the label from a time appended to it: with "05:00" it reads
    // "戦闘制限時間 05:00".
    static constexpr char const* LimitTimeHead = "戦闘制限時間 ";
    static constexpr char const* PassedTime = "00:00";
    static constexpr std::size_t MaxEnemyIcons = 15;
    static constexpr float TimerSeconds = 1.0f;
    static constexpr float IconSpacing = 200.0f;

    // One deck choice: its button, label and the deck it picks.
    struct DeckSelectButton {
        platform::engine::Ref<platform::ui::Button> button;
        platform::engine::Ref<platform::ui::Text> textDeckName;
        // Starts at 0 in all three entries, so each one needs its own number before the buttons
        // can pick different decks.
        std::int32_t DeckIndex { 0 };
    };

    // These widget references do not own what they point to, and Get can yield null, so test the
    // result before using it.
    platform::engine::Ref<platform::ui::Text> chapterNameText;
    platform::engine::Ref<platform::ui::Text> waveText;
    platform::engine::Ref<platform::ui::Text> costText;
    platform::engine::Ref<platform::ui::Button> infoButton;
    platform::engine::Ref<platform::ui::Text> limitTimeText;
    platform::engine::Ref<platform::engine::SceneObject> warningEscapeTimePanel;
    platform::engine::Ref<platform::ui::Text> remainEscapeTimeText;
    platform::engine::Ref<platform::engine::SceneObject> warningEndTimePanel;
    platform::engine::Ref<platform::ui::Text> remainEndTimeText;
    platform::engine::Ref<platform::engine::SceneObject> attackBonusPanel;
    platform::engine::Ref<platform::ui::Text> attackBonusText;
    platform::engine::Ref<platform::ui::Text> groupBonusText;
    platform::engine::Ref<platform::ui::Text> partyBonusText;
    platform::engine::Ref<platform::ui::Text> equipBonusText;
    platform::engine::Ref<platform::ui::Text> totalBonusText;
    // The four unit arrays run in parallel: one index means the same unit slot in each, in the
    // order of Bind::Units.
    std::array<platform::engine::Ref<platform::engine::SceneObject>, 4> unitSlots {};
    std::array<platform::engine::Ref<CardUnitIcon>, 4> cardUnitIcons {};
    std::array<platform::engine::Ref<platform::engine::SceneObject>, 4> unitBonusPanels {};
    std::array<platform::engine::Ref<platform::ui::Text>, 4> unitBonusTexts {};
    platform::engine::Ref<platform::engine::SceneObject> goEnemyIconRoot;
    // The default of 1 leaves an icon at its own size until another scale is set.
    float cardEnemyIconScale { 1.0f };
    std::array<DeckSelectButton, 3> deckSelectButtons {};
    platform::engine::Ref<platform::ui::Button> okButton;
    std::int32_t partyBonus { 0 };
    std::int32_t equipBonus { 0 };

    // How the dialog closed, for its opener.
    std::shared_ptr<Data::UnitInfo> SelectUnitInfo;
    // Shared ownership lets an opener keep the chosen enemy after the dialog has gone, provided it
    // copies the pointer.
    std::shared_ptr<Data::EnemyData> SelectEnemyData;
    // Derived from the pointer instead of a separate flag, so the answer cannot disagree with the
    // stored choice.
    bool HasSelectUnitInfo() const { return SelectUnitInfo != nullptr; }
    bool HasSelectEnemyData() const { return SelectEnemyData != nullptr; }

    void OnOpen() override;
    void OnInfoButtonTapped();
    void OnDeckSelected(std::int32_t deckIndex);
    // Asks about the routine behind the handle, so there is no running flag to keep in step when
    // the timer stops.
    bool IsTimerRunning() const { return IsRoutineRunning(m_timer); }
    // The enemy icons in the order shown.
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> const& EnemyIcons() const { return m_enemyIcons; }

    static void RegisterScene(platform::engine::Engine& engine);

private:
    void SetEquipBonus();
    void UpdateDeckInfo();
    void CreateEnemyIcons();
    // False once nothing is left to count down.
    bool WorkingLimitCountDown();
    // Takes the pointer by value, so the method holds its own share of the unit even if the
    // caller's copy is released while the dialog closes.
    void CloseWithUnit(std::shared_ptr<Data::UnitInfo> unit);
    void CloseWithEnemy(std::shared_ptr<Data::EnemyData> enemy);

    // The raid's end (server time) and the escape, both on the device clock
    // from the opening on, so the two warnings tick on one clock.
    std::optional<Data::Countdown> m_endCountdown;
    std::optional<Data::Countdown> m_escapeCountdown;
    platform::engine::RoutineHandle m_timer;
    // EnemyIcons hands out this vector by reference, so a caller sees later changes and must not
    // keep iterators across a rebuild of the list.
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> m_enemyIcons;
};

class RaidQuestInfoDialogData : public DialogDataBase {
public:
    static constexpr char const* DefaultName = "レイドボス";

    // Both pointers are borrowed for the call. The class has no field that could keep either of
    // them, so whatever the dialog needs later must be taken over into the fields below.
    RaidQuestInfoDialogData(std::int32_t raidStamina, Data::QuestChapterData const* chapter, Data::RaidBossInfoResponse const* answer);

    std::int32_t RaidStamina { 0 };
    std::string Name;
    std::int32_t Wave { 0 };
    std::int32_t Cost { 0 };
    std::vector<std::shared_ptr<Data::EnemyData>> EnemyDatas;
    std::string Url;
    std::int32_t LimitTime { 0 };
    std::int32_t RaidId { 0 };
    // This date and EscapeDate use different clock types, the server's date here and the device's
    // time there. They cannot be compared directly; one has to be converted first.
    std::optional<DateTime> RaidEndDate;
    std::optional<Data::Countdown::DeviceTime> EscapeDate;
    std::int32_t GroupSubjugationScoreBonus { 0 };
};

}

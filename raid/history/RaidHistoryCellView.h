/*
 * Declares the data of a history row and the view that draws it. The data holds one shared record,
 * and its kind is found by casting instead of being stored beside it, so the two cannot disagree.
 * A view is obtained through On, given a callback and then filled with SetData as often as it is
 * reused. Both the redraw and the tap read the stored data, so a tap reports the record last given
 * to the row.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "raid/help/RaidBossRow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Brenmar::Data {
// Incomplete here, which is enough for shared pointers; the casts between them need the full types
// and are therefore defined in the .cpp.
class RaidHistoryInfo;
class GroupRaidHistoryInfo;
class IndividualRaidHistoryInfo;
}

namespace Brenmar::Menu {

enum class RaidHistoryCellTypes : std::int32_t {
    Normal = 0,
};

// One row of the battle history: a group boss or an individual one.
struct RaidHistoryCellData {
    static constexpr float DefaultCellSize = 340.0f;

    RaidHistoryCellTypes CellType { RaidHistoryCellTypes::Normal };
    float cellSize { DefaultCellSize };
    // May be null: the row then draws itself empty and its button does nothing.
    std::shared_ptr<Data::RaidHistoryInfo> HistoryInfo;

    float CellSize() const { return cellSize; }
    // The name of the row's template variant; rows in the list carry it with their index, as in
    // "Normal_0".
    std::string_view Kind() const { return "Normal"; }
    // Casts on each call and is false for a missing record, so a row can be neither group nor
    // individual.
    bool IsGroupRaidHistory() const { return GetGroupRaidHistoryInfo() != nullptr; }
    bool IsIndividualRaidHistory() const { return GetIndividualRaidHistoryInfo() != nullptr; }
    std::shared_ptr<Data::GroupRaidHistoryInfo> GetGroupRaidHistoryInfo() const;
    std::shared_ptr<Data::IndividualRaidHistoryInfo> GetIndividualRaidHistoryInfo() const;
};

// A history row: when the fight ended, the boss, its result and HP, the score
// gained, and the group's bonus or the boss's owner.
class RaidHistoryCellView : public platform::engine::Component {
public:
    // Paths of the parts below the row's view. The bonus and owner texts lie inside their panels,
    // so hiding a panel hides its text as well.
    struct Bind {
        static constexpr std::string_view EndDateText = "EndDateText";
        static constexpr std::string_view ScoreText = "ScoreText";
        static constexpr std::string_view BonusPanel = "BonusPanel";
        static constexpr std::string_view BonusText = "BonusPanel/BonusText";
        static constexpr std::string_view OwnerPanel = "OwnerPanel";
        static constexpr std::string_view OwnerText = "OwnerPanel/OwnerText";
        static constexpr std::array All { EndDateText, ScoreText, BonusPanel, BonusText, OwnerPanel, OwnerText };
    };
    using CellButtonClickedDelegate = std::function<void(std::int64_t raidBossUniqueId)>;

    static RaidHistoryCellView& On(platform::engine::SceneObject& view);

    // Receives the record's boss id. It may stay unset, which the click checks before calling.
    CellButtonClickedDelegate onCellButtonClicked;
    platform::engine::Ref<platform::ui::Text> endDateText;
    platform::engine::Ref<platform::ui::Text> scoreText;
    platform::engine::Ref<platform::engine::SceneObject> bonusPanel;
    platform::engine::Ref<platform::ui::Text> bonusText;
    platform::engine::Ref<platform::engine::SceneObject> ownerPanel;
    platform::engine::Ref<platform::ui::Text> ownerText;
    // The parts of a row that deal with the boss itself; On binds them to the same view as the
    // texts above.
    RaidBossRow boss;
    RaidHistoryCellData data;

    virtual void Initialize();
    virtual void SetData(RaidHistoryCellData row);
    virtual void SetEmpty();
    virtual void UpdateCell();
    void SetStatusImage();
    void SetBossHp();
    void OnCellButtonClick();

private:
    // Set by the first Initialize so that the boss row is initialized once, however often SetData
    // is called.
    bool m_initialized { false };
};

}

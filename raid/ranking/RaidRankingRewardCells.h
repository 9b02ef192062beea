/*
 * Describes the rows of a reward table, the views that draw them and the controller that scrolls
 * them. A row carries its type, its height and its band, with the height worked out when the row
 * is made. The base view fills the reward slots, and its two subclasses add the places as text or
 * as a badge. SetData is the way in for a view: it stores the row and calls the virtual
 * UpdateCell, which begins with the virtual SetEmpty. The scroll controller owns the list source
 * and the two handlers that taps end up in.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "raid/parts/RaidListSource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class RaidRankingRewardInfo;
}

namespace Brenmar::Menu {

class RaidRankingRewardIconController;

// Decides both the view class chosen in setupCell and the name returned by Kind. A new type needs
// a branch in both, or it falls through to Normal.
enum class RaidRankingRewardCellTypes { Normal = 0, Ranker = 1 };

// One band of places and its rewards; a band starting in the first three
// places is a ranker row with the badge. Every reward counts in the height,
// even one that cannot be shown.
struct RaidRankingRewardCellData {
    RaidRankingRewardCellTypes CellType { RaidRankingRewardCellTypes::Normal };
    // Stands for rows made without a band and equals FallbackCellSize. The two derived
    // constructors replace it with a height computed from the number of rewards.
    float cellSize { 240.0f };
    std::shared_ptr<Data::RaidRankingRewardInfo> RaidRankingRewardInfo;

    float CellSize() const { return cellSize; }
    // Returns views of string literals, which live as long as the program, so the result may
    // outlast the row.
    std::string_view Kind() const { return CellType == RaidRankingRewardCellTypes::Ranker ? "Ranker" : "Normal"; }
};

// Adds no fields to its base, and neither does the ranker row. That lets both be stored in a
// vector of the base type without losing data when they are sliced, so keep new fields in the
// base.
struct RaidRankingRewardNormalCellData : RaidRankingRewardCellData {
    explicit RaidRankingRewardNormalCellData(std::shared_ptr<Data::RaidRankingRewardInfo> band);
};
struct RaidRankingRewardRankerCellData : RaidRankingRewardCellData {
    explicit RaidRankingRewardRankerCellData(std::shared_ptr<Data::RaidRankingRewardInfo> band);
};

// A band row: the rewards in its slots, in order, then its places.
class RaidRankingRewardCellView : public platform::engine::Component {
public:
    using RewardIconClickedDelegate = std::function<void(std::shared_ptr<Data::RewardData> const&)>;
    static constexpr std::size_t SlotCount = 3;
    struct Bind {
        static constexpr std::string_view RankText = "RankText";
        static constexpr std::string_view Slot1 = "Slots/Slot1";
        static constexpr std::string_view Slot2 = "Slots/Slot2";
        static constexpr std::string_view Slot3 = "Slots/Slot3";
        // Under each slot.
        static constexpr std::string_view IconButton = "IconButton";
        static constexpr std::string_view RewardIcon = "IconButton/RewardIcon";
        static constexpr std::string_view ItemNameText = "ItemNameText";
        static constexpr std::string_view ItemCountText = "ItemCountText";
        // This order is the order in which rewards fill the row.
        static constexpr std::array Slots { Slot1, Slot2, Slot3 };
        // Each slot holds these; the first one's stand for all.
        static constexpr std::string_view FirstSlotButton = "Slots/Slot1/IconButton";
        static constexpr std::string_view FirstSlotPicture = "Slots/Slot1/IconButton/RewardIcon/IconRoot/Normal/Image";
        static constexpr std::string_view FirstSlotName = "Slots/Slot1/ItemNameText";
        static constexpr std::string_view FirstSlotCount = "Slots/Slot1/ItemCountText";
        static constexpr std::array All { RankText, Slot1, Slot2, Slot3, FirstSlotButton, FirstSlotPicture, FirstSlotName, FirstSlotCount };
    };
    // Kept apart from the common paths because a normal row does not look for this node.
    struct RankerBind {
        static constexpr std::string_view RankImage = "RankImage";
        static constexpr std::array All { RankImage };
    };

    RewardIconClickedDelegate onRewardIconClicked;
    RewardIconClickedDelegate onRewardIconLongPressed;
    // Holds the slots that were found, in slot order, so it can be shorter than three. Use its
    // size as the limit when filling.
    std::vector<platform::engine::Ref<RaidRankingRewardIconController>> rewardIcons;
    platform::engine::Ref<platform::ui::Text> rankText;

    // An override of UpdateCell should call the base version before writing its own parts, since
    // the base version blanks the row.
    virtual void SetData(RaidRankingRewardCellData const* data);
    virtual void SetEmpty();
    virtual void UpdateCell();
    void OnRewardIconClick(RaidRankingRewardIconController const& slot);
    void OnRewardIconLongPress(RaidRankingRewardIconController const& slot);
    // Empty when the row was last given null, so test it before reading.
    std::optional<RaidRankingRewardCellData> const& Data() const { return m_data; }

protected:
    // Defined in the .cpp file, so a new view class needs its On method there as well.
    template<typename TView>
    static TView& Bound(platform::engine::SceneObject& row);

    std::optional<RaidRankingRewardCellData> m_data;
};

// A band past the first three places: its range as text.
class RaidRankingRewardNormalCellView : public RaidRankingRewardCellView {
public:
    void UpdateCell() override;
    static RaidRankingRewardNormalCellView& On(platform::engine::SceneObject& row);
};

// A band from the first three places: its best place's badge, or the text.
class RaidRankingRewardRankerCellView : public RaidRankingRewardCellView {
public:
    // Set by On when it first adds the view, and not by Bound, which knows only the parts common
    // to both kinds of row.
    platform::engine::Ref<platform::ui::Image> rankImage;

    void SetEmpty() override;
    void UpdateCell() override;
    static RaidRankingRewardRankerCellView& On(platform::engine::SceneObject& row);
};

// One of the three reward tables, on the raid list kit.
class RaidRankingRewardScrollController : public platform::engine::Component {
public:
    using RewardHandler = RaidRankingRewardCellView::RewardIconClickedDelegate;
    static constexpr float FallbackCellSize = 240.0f;
    static constexpr char const* TemplateFolder = "Menu/RaidRankingRewardCell_";

    RaidListSource<RaidRankingRewardCellData> source;
    RewardHandler onRewardIconTapped;
    RewardHandler onRewardIconLongPressed;

    void SetDataList(std::vector<RaidRankingRewardCellData> rows, float scrollPositionFactor, RewardHandler onTapped, RewardHandler onLongPressed);
    void RefreshActiveCellViews() { source.RefreshActiveCellViews(); }
    float ScrollPosition() const { return source.ScrollPosition(); }
    // This is the value the reward panel saves and later hands back as SetDataList's
    // scrollPositionFactor, so the two must stay on one scale.
    float NormalizedScrollPosition() const { return source.NormalizedScrollPosition(); }

    static RaidRankingRewardScrollController* Build(platform::engine::SceneObject* root, std::string_view scrollPath, std::string_view emptyPath);
};

}

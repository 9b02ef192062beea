#pragma once

#include "data/player/raid/RaidPhaseTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "raid/parts/RaidListSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class UnitData;
class RaidGroupRankingInfo;
class RaidRankingPlayerInfo;
class RaidScoreRankingPlayerInfo;
class RaidScoreRankingPlayerGroupInfo;
}

namespace Brenmar::Menu {

class CardFavoriteIcon;
class CardUnitIcon;

// A place as the rankings draw it: the badge picture (with its light) where
// the place has one, else "{0}位"; "- 位" for no place or while tallied.
class RaidRankFace {
public:
    static constexpr char const* NoRankText = "- 位";
    // The badges of the places one list has drawn, so its rows do not look
    // each place up in the sprites again.
    class Badges {
    public:
        std::shared_ptr<platform::ui::Sprite const> Of(std::int32_t ranking);

    private:
        std::vector<std::optional<std::shared_ptr<platform::ui::Sprite const>>> m_known;
    };
    static std::string RankText(std::int32_t ranking);
    static void Show(platform::ui::Text* text, platform::ui::Image* image, platform::engine::SceneObject* light, std::int32_t ranking, bool stored = false,
        Badges* badges = nullptr);
    // What the player reads: the badge's sprite name, or the text.
    static std::string Describe(platform::engine::Ref<platform::ui::Text> const& text, platform::engine::Ref<platform::ui::Image> const& image);
};

enum class RaidRankingCellTypes { Group = 0, GroupScore = 1, Score = 2 };

// One row of a ranking list; the kinds below only choose the record and the
// height. A row without a record draws empty.
struct RaidRankingCellData {
    RaidRankingCellTypes CellType { RaidRankingCellTypes::Group };
    float cellSize { 360.0f };
    std::shared_ptr<Data::RaidGroupRankingInfo> group;
    Data::RaidPhaseTypes RaidPhase { Data::RaidPhaseTypes::Undefined };
    std::shared_ptr<Data::RaidScoreRankingPlayerInfo> player;
    // The same player as the score list's record with its group, when the
    // row was made as one: its redraws need no cast (none: cast as before).
    Data::RaidScoreRankingPlayerGroupInfo const* playerWithGroup { nullptr };

    float CellSize() const { return cellSize; }
    std::string_view Kind() const;
};

struct RaidGroupRankingCellData : RaidRankingCellData {
    RaidGroupRankingCellData(std::shared_ptr<Data::RaidGroupRankingInfo> info, Data::RaidPhaseTypes phase);
};
struct RaidGroupScoreRankingCellData : RaidRankingCellData {
    explicit RaidGroupScoreRankingCellData(std::shared_ptr<Data::RaidScoreRankingPlayerInfo> info);
};
struct RaidScoreRankingCellData : RaidRankingCellData {
    explicit RaidScoreRankingCellData(std::shared_ptr<Data::RaidScoreRankingPlayerGroupInfo> info);
};

// Base of the ranking row views: keeps the row it was given.
class RaidRankingCellView : public platform::engine::Component {
public:
    // The list's badges, when the row is drawn in one.
    RaidRankFace::Badges* badges { nullptr };

    virtual void SetData(RaidRankingCellData const* data);
    virtual void SetEmpty() = 0;
    virtual void UpdateCell() = 0;
    std::optional<RaidRankingCellData> const& Data() const { return m_data; }

protected:
    std::optional<RaidRankingCellData> m_data;
};

// A group's row: place, name, score and, while the raid runs, its bonus.
class RaidGroupRankingCellView : public RaidRankingCellView {
public:
    struct Bind {
        static constexpr std::string_view RankText = "RankText";
        static constexpr std::string_view RankImage = "RankImage";
        static constexpr std::string_view BackLight = "BackLight";
        static constexpr std::string_view GroupNameText = "GroupNameText";
        static constexpr std::string_view GroupScoreText = "GroupScoreText";
        static constexpr std::string_view RankBonusPanel = "RankBonusPanel";
        static constexpr std::string_view RankBonusText = "RankBonusPanel/RankBonusText";
        static constexpr std::array All { RankText, RankImage, BackLight, GroupNameText, GroupScoreText, RankBonusPanel, RankBonusText };
    };

    platform::engine::Ref<platform::ui::Text> rankText;
    platform::engine::Ref<platform::ui::Image> rankImage;
    platform::engine::Ref<platform::engine::SceneObject> backLight;
    platform::engine::Ref<platform::ui::Text> groupNameText;
    platform::engine::Ref<platform::ui::Text> groupScoreText;
    platform::engine::Ref<platform::engine::SceneObject> rankBonusPanel;
    platform::engine::Ref<platform::ui::Text> rankBonusText;

    void SetEmpty() override;
    void UpdateCell() override;
    void OnGroupRankBonusButtonTapped() { OpenRankBonusMessage(); }
    // What the group rank bonus is (the own line's mark opens it too).
    static void OpenRankBonusMessage();

    static RaidGroupRankingCellView& On(platform::engine::SceneObject& row);
};

// A player's row inside the group: place, name, level, score, icon, party.
class RaidGroupScoreRankingCellView : public RaidRankingCellView {
public:
    struct Bind {
        static constexpr std::string_view RankText = "RankText";
        static constexpr std::string_view RankImage = "RankImage";
        static constexpr std::string_view NickNameText = "NickNameText";
        static constexpr std::string_view UserLevelText = "UserLevelText";
        static constexpr std::string_view TotalScoreText = "TotalScoreText";
        static constexpr std::string_view FavoriteIconRoot = "FavoriteIconRoot";
        static constexpr std::string_view UnitIcon1 = "Units/UnitIcon1";
        static constexpr std::string_view UnitIcon2 = "Units/UnitIcon2";
        static constexpr std::string_view UnitIcon3 = "Units/UnitIcon3";
        static constexpr std::string_view UnitIcon4 = "Units/UnitIcon4";
        static constexpr std::array All { RankText, RankImage, NickNameText, UserLevelText, TotalScoreText, FavoriteIconRoot, UnitIcon1, UnitIcon2,
            UnitIcon3, UnitIcon4 };
        static constexpr std::array Units { UnitIcon1, UnitIcon2, UnitIcon3, UnitIcon4 };
    };

    platform::engine::Ref<platform::ui::Text> rankText;
    platform::engine::Ref<platform::ui::Image> rankImage;
    platform::engine::Ref<platform::ui::Text> nickNameText;
    platform::engine::Ref<platform::ui::Text> userLevelText;
    platform::engine::Ref<platform::ui::Text> totalScoreText;
    platform::engine::Ref<platform::engine::SceneObject> favoriteIconRoot;
    platform::engine::Ref<CardFavoriteIcon> cardFavoriteIcon;
    std::array<platform::engine::Ref<platform::engine::SceneObject>, 4> unitIconRoots;
    std::array<platform::engine::Ref<CardUnitIcon>, 4> cardUnitIcons;

    void SetData(RaidRankingCellData const* data) override;
    // Once per view: the favourite and the four unit icons, full, ranks shown, no taps.
    virtual void Initialize();
    void SetEmpty() override;
    void UpdateCell() override;

    static RaidGroupScoreRankingCellView& On(platform::engine::SceneObject& row);

protected:
    template<typename TView>
    static TView& Bound(platform::engine::SceneObject& row);

private:
    void ShowUnit(std::size_t slot, std::int32_t unitId, std::int32_t rank, Data::RaidRankingPlayerInfo const* player,
        std::shared_ptr<Data::UnitData> (Data::RaidRankingPlayerInfo::*master)() const);

protected:
    // Kept to build a row's short texts in without a string per redraw.
    std::string m_textBuffer;

private:
    bool m_initialized { false };
    // What each unit icon was last given.
    struct UnitShown {
        std::int32_t unitId;
        std::int32_t rank;
    };
    std::array<std::optional<UnitShown>, 4> m_unitsShown;
};

// A player's row of the whole raid: as inside the group, plus the group.
class RaidScoreRankingCellView : public RaidGroupScoreRankingCellView {
public:
    struct Bind {
        static constexpr std::string_view GroupNameText = "GroupNameText";
        static constexpr std::array All { GroupNameText };
    };
    platform::engine::Ref<platform::ui::Text> groupNameText;

    void SetEmpty() override;
    void UpdateCell() override;

    static RaidScoreRankingCellView& On(platform::engine::SceneObject& row);
};

// One of the three ranking lists, on the raid list kit, with the view shown
// while the results are tallied.
class RaidRankingScrollController : public platform::engine::Component {
public:
    static constexpr float FallbackCellSize = 360.0f;
    static constexpr char const* TemplateFolder = "Menu/RaidRankingCell_";

    RaidListSource<RaidRankingCellData> source;
    platform::engine::Ref<platform::engine::SceneObject> storedView;
    RaidRankFace::Badges badges;

    void SetDataList(std::vector<RaidRankingCellData> rows, float scrollPositionFactor);
    void ShowStored();
    void RefreshActiveCellViews() { source.RefreshActiveCellViews(); }
    float ScrollPosition() const { return source.ScrollPosition(); }
    float NormalizedScrollPosition() const { return source.NormalizedScrollPosition(); }
    bool IsStoredShown() const;

    // A controller over the scroll view at `scrollPath`, with its empty and stored views.
    static RaidRankingScrollController* Build(
        platform::engine::SceneObject* root, std::string_view scrollPath, std::string_view emptyPath, std::string_view storedPath);
};

}

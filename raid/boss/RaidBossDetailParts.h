#pragma once

#include "data/Forward.h"
#include "data/player/raid/RaidBossStatus.h"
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

namespace Brenmar::Data {
class DamageRankingPlayerInfo;
class RaidPlayerInfo;
}

namespace Brenmar::Menu {

class CardFavoriteIcon;
class CardUnitIcon;

enum class RaidDamageRankingCellTypes { Normal = 0 };

// One row of a boss's damage ranking.
struct RaidDamageRankingCellData {
    RaidDamageRankingCellTypes CellType { RaidDamageRankingCellTypes::Normal };
    float cellSize { 300.0f };
    std::shared_ptr<Data::DamageRankingPlayerInfo> PlayerInfo;

    float CellSize() const { return cellSize; }
    std::string_view Kind() const { return "Normal"; }
};

// A ranking row: place (a ranking sprite where one exists), nickname, level,
// the damage, the favourite icon and the four party cards at their ranks.
class RaidDamageRankingCellView : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/RaidDamageRankingCell_Normal";
    static constexpr char const* LevelFormat = "Lv.{0}";
    struct Bind {
        static constexpr std::string_view RankText = "RankText";
        static constexpr std::string_view RankImage = "RankImage";
        static constexpr std::string_view NickNameText = "NickNameText";
        static constexpr std::string_view UserLevelText = "UserLevelText";
        static constexpr std::string_view TotalDamageText = "TotalDamageText";
        static constexpr std::string_view FavoriteIconRoot = "FavoriteIconRoot";
        static constexpr std::string_view UnitIcon1 = "UnitIcons/Slot1";
        static constexpr std::string_view UnitIcon2 = "UnitIcons/Slot2";
        static constexpr std::string_view UnitIcon3 = "UnitIcons/Slot3";
        static constexpr std::string_view UnitIcon4 = "UnitIcons/Slot4";
        static constexpr std::array All { RankText, RankImage, NickNameText, UserLevelText, TotalDamageText, FavoriteIconRoot, UnitIcon1, UnitIcon2,
            UnitIcon3, UnitIcon4 };
    };

    platform::engine::Ref<platform::ui::Text> rankText;
    platform::engine::Ref<platform::ui::Image> rankImage;
    platform::engine::Ref<platform::ui::Text> nickNameText;
    platform::engine::Ref<platform::ui::Text> userLevelText;
    platform::engine::Ref<platform::ui::Text> totalDamageText;
    platform::engine::Ref<CardFavoriteIcon> cardFavoriteIcon;
    std::array<platform::engine::Ref<CardUnitIcon>, 4> cardUnitIcons;

    virtual void RefreshCellView() { UpdateCell(); }
    virtual void Initialize();
    virtual void SetData(RaidDamageRankingCellData const* data);
    virtual void SetEmpty();
    virtual void UpdateCell();

    // The view on a row copy, bound on first use.
    static RaidDamageRankingCellView& On(platform::engine::SceneObject& row);

private:
    void SetRank(std::int32_t rank);

    std::optional<RaidDamageRankingCellData> m_data;
    bool m_initialized { false };
};

// The ranking list's data source, on the raid list kit.
class RaidDamageRankingScrollController : public platform::engine::Component {
public:
    static constexpr float FallbackCellSize = 300.0f;
    static constexpr char const* TemplateFolder = "Menu/RaidDamageRankingCell_";

    RaidListSource<RaidDamageRankingCellData> source;

    void SetDataList(std::vector<RaidDamageRankingCellData> rows, float normalizedPosition) { source.SetDataList(std::move(rows), normalizedPosition); }
    float ScrollPosition() const { return source.ScrollPosition(); }
    float NormalizedScrollPosition() const { return source.NormalizedScrollPosition(); }
    void RefreshActiveCellViews() { source.RefreshActiveCellViews(); }

    // A controller over the scroll view at `scrollPath`, with its empty view.
    static RaidDamageRankingScrollController* Build(platform::engine::SceneObject* root, std::string_view scrollPath, std::string_view emptyPath);
};

enum class RaidPlayerInfoTypes { Undefined = 0, MVP = 1, Owner = 2, LastAttack = 3 };

// The MVP, owner or last-attack player of a boss: the name once the boss is
// defeated, the score the player earned, nothing for an escaped boss.
class RaidPlayerInfoPanel : public platform::engine::Component {
public:
    struct Bind {
        static constexpr std::string_view NameText = "NameText";
        static constexpr std::string_view ScoreText = "ScoreText";
        static constexpr std::array All { NameText, ScoreText };
    };

    RaidPlayerInfoTypes raidPlayerInfoType { RaidPlayerInfoTypes::Undefined };
    platform::engine::Ref<platform::ui::Text> nameText;
    platform::engine::Ref<platform::ui::Text> scoreText;

    void Setup(std::shared_ptr<Data::RaidPlayerInfo> const& player, Data::RaidBossStatus status);

    static RaidPlayerInfoPanel* Build(platform::engine::SceneObject* root, std::string_view path, RaidPlayerInfoTypes type);
};

}

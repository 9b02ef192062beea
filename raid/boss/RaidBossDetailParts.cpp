/*
 * Draws the rows of a damage ranking and the small panels that each show one player of a raid
 * boss. The list source calls setupCell with a row object and its data; On finds or builds the
 * view on that object, and SetData copies the data and redraws through UpdateCell. A view can be
 * filled many times, so a redraw first blanks the row. Template parts are looked up while a view
 * or panel is built and kept as refs.
 */
#include "raid/boss/RaidBossDetailParts.h"

#include "data/DB.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/UnitData.h"
#include "data/player/raid/DamageRankingPlayerInfo.h"
#include "data/player/raid/RaidPlayerInfo.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/parts/RecyclingListView.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

// ---- one ranking row

void RaidDamageRankingCellView::Initialize()
{
    // SetData calls this on every fill; the flag lets only the first call set up the cards.
    if (m_initialized)
        return;
    m_initialized = true;
    // Another player's cards: shown at their ranks, nothing to open.
    for (auto const& icon : cardUnitIcons) {
        if (auto* card = icon.Get())
            card->SetupCardUnitIcon(false, true, {}, {});
    }
}

// Keeps its own copy of the row, so the caller's pointer need only last for the call and
// RefreshCellView can redraw later. The copy shares PlayerInfo rather than cloning it; null data
// leaves a blank row.
void RaidDamageRankingCellView::SetData(RaidDamageRankingCellData const* data)
{
    Initialize();
    m_data = data ? std::optional<RaidDamageRankingCellData>(*data) : std::nullopt;
    UpdateCell();
}

// Resets what UpdateCell may leave untouched, such as the favourite icon or an unfilled card. The
// active state of the rank text is left alone, since SetRank decides it.
void RaidDamageRankingCellView::SetEmpty()
{
    NullExtensions::UpdateText(rankText.Get(), {});
    NullExtensions::UpdateText(nickNameText.Get(), {});
    NullExtensions::UpdateText(userLevelText.Get(), {});
    NullExtensions::UpdateText(totalDamageText.Get(), {});
    ComponentExtensions::UpdateActive(rankImage.Get(), false);
    ComponentExtensions::UpdateActive(cardFavoriteIcon.Get(), false);
    for (auto const& icon : cardUnitIcons) {
        if (auto* card = icon.Get())
            card->OnEmptyCardIcon();
    }
}

// Shows either the ranking sprite or the written place, not both. If GetRankingIcon has no picture
// for rank 12, the text "12位" appears and the image is hidden. Both states are written each time
// because the row may last have shown the other one.
void RaidDamageRankingCellView::SetRank(std::int32_t rank)
{
    NullExtensions::UpdateText(rankText.Get(), Format("{0}位", rank));
    auto picture = Data::DB::GetRankingIcon(rank);
    ComponentExtensions::UpdateActive(rankImage.Get(), picture != nullptr);
    ComponentExtensions::UpdateActive(rankText.Get(), picture == nullptr);
    if (picture)
        ImageExtensions::SetSprite(rankImage.Get(), picture);
}

void RaidDamageRankingCellView::UpdateCell()
{
    // Must come first: the parts below are filled only where the player has data, so the previous
    // player's icons would otherwise remain.
    SetEmpty();
    if (!m_data || !m_data->PlayerInfo)
        return;
    auto const& player = *m_data->PlayerInfo;
    SetRank(player.Ranking());
    // The player's own text, drawn literally.
    NullExtensions::UpdateText(nickNameText.Get(), StringExtensions::EscapeRichText(player.NickName()));
    NullExtensions::UpdateText(userLevelText.Get(), Format(LevelFormat, player.PlayerLevel()));
    NullExtensions::UpdateText(totalDamageText.Get(), IntegerExtensions::ToNumString(player.TotalDamage()));
    // SetEmpty has hidden the icon, so it is switched back on only for a player with favourite
    // data.
    if (auto favorite = player.GetFavoriteIconData()) {
        if (auto* icon = cardFavoriteIcon.Get()) {
            icon->Object().SetActive(true);
            icon->UpdateIcon(std::move(favorite));
        }
    }
    // Pairs each member's unit with its rank id in slot order: index 0 is member 1 and goes to
    // cardUnitIcons[0].
    std::array const members { std::pair { player.Member1UnitData(), player.Member1UnitRankId() },
        std::pair { player.Member2UnitData(), player.Member2UnitRankId() }, std::pair { player.Member3UnitData(), player.Member3UnitRankId() },
        std::pair { player.Member4UnitData(), player.Member4UnitRankId() } };
    for (std::size_t i = 0; i < members.size(); ++i) {
        // A missing member keeps the empty card that SetEmpty drew.
        if (auto* card = cardUnitIcons[i].Get(); card && members[i].first)
            card->UpdateCardIcon(members[i].first, members[i].second);
    }
}

// Looks for an existing view first, so a row object that comes back keeps its one component and
// its icons are not created twice.
RaidDamageRankingCellView& RaidDamageRankingCellView::On(platform::engine::SceneObject& row)
{
    if (auto* existing = row.GetComponent<RaidDamageRankingCellView>())
        return *existing;
    auto& cell = row.AddComponent<RaidDamageRankingCellView>();
    cell.rankText = TemplateBinding::Find<platform::ui::Text>(&row, Bind::RankText);
    cell.rankImage = TemplateBinding::Find<platform::ui::Image>(&row, Bind::RankImage);
    cell.nickNameText = TemplateBinding::Find<platform::ui::Text>(&row, Bind::NickNameText);
    cell.userLevelText = TemplateBinding::Find<platform::ui::Text>(&row, Bind::UserLevelText);
    cell.totalDamageText = TemplateBinding::Find<platform::ui::Text>(&row, Bind::TotalDamageText);
    // Created without data; UpdateCell supplies it for each player.
    if (auto* root = TemplateBinding::Find(&row, Bind::FavoriteIconRoot))
        cell.cardFavoriteIcon = CardFavoriteIcon::CreateIcon(root, std::shared_ptr<Data::FavoriteIconData>(), true, {}, {});
    // Same order as the members in UpdateCell, since both index cardUnitIcons.
    std::array const slots { Bind::UnitIcon1, Bind::UnitIcon2, Bind::UnitIcon3, Bind::UnitIcon4 };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto* slot = TemplateBinding::Find(&row, slots[i]);
        // The ref stays empty, and the loops over cardUnitIcons skip it.
        if (!slot)
            continue;
        // No tap or press: the detail of another player's card is not ours to open.
        auto* card = CardUnitIcon::CreateIcon(slot, std::shared_ptr<Data::UnitData>(), false, {}, [](CardUnitIcon*) { }, false, true);
        // Names count from 1, so index 0 becomes "CardUnitIcon_1".
        if (card)
            card->Object().SetName("CardUnitIcon_" + std::to_string(i + 1));
        cell.cardUnitIcons[i] = card;
    }
    return cell;
}

// ---- the ranking list

RaidDamageRankingScrollController* RaidDamageRankingScrollController::Build(
    platform::engine::SceneObject* root, std::string_view scrollPath, std::string_view emptyPath)
{
    auto* controller = RaidListSource<RaidDamageRankingCellData>::Install<RaidDamageRankingScrollController>(
        root, scrollPath, emptyPath, FallbackCellSize, TemplateFolder);
    if (controller) {
        // Passing the address is enough because SetData copies the row before it returns.
        controller->source.setupCell = [](platform::engine::SceneObject& view, RaidDamageRankingCellData const& row, std::int32_t) {
            RaidDamageRankingCellView::On(view).SetData(&row);
        };
    }
    return controller;
}

// ---- the MVP, owner and last-attack panels

void RaidPlayerInfoPanel::Setup(std::shared_ptr<Data::RaidPlayerInfo> const& player, Data::RaidBossStatus status)
{
    // The name needs both a defeated boss and a known player; in combat the panel shows the score
    // beside a blank name.
    bool const defeated = status == Data::RaidBossStatus::Defeat;
    NullExtensions::UpdateText(nameText.Get(), defeated && player ? StringExtensions::EscapeRichText(player->NickName()) : std::string());
    NullExtensions::UpdateText(scoreText.Get(), "+" + (player ? IntegerExtensions::ToNumString(player->AddScore()) : std::string()));
    // A status other than Defeat or InCombat hides the whole panel.
    Object().SetActive(defeated || status == Data::RaidBossStatus::InCombat);
}

// Adds a new component on each call, so build a panel once per path. Returns null when the path is
// not found.
RaidPlayerInfoPanel* RaidPlayerInfoPanel::Build(platform::engine::SceneObject* root, std::string_view path, RaidPlayerInfoTypes type)
{
    auto* object = TemplateBinding::Find(root, path);
    if (!object)
        return nullptr;
    auto& panel = object->AddComponent<RaidPlayerInfoPanel>();
    panel.raidPlayerInfoType = type;
    // Searched under the panel's own object, not the root, so several panels can use the same
    // child names.
    panel.nameText = TemplateBinding::Find<platform::ui::Text>(object, Bind::NameText);
    panel.scoreText = TemplateBinding::Find<platform::ui::Text>(object, Bind::ScoreText);
    return &panel;
}

}

/*
 * Draws the rows of the raid rankings and feeds them to a recycling list. Build wires a scroll
 * object to a controller whose setupCell picks the row view by cell type, hands it the shared
 * badge cache and passes it the row's data. The view copies that data and redraws itself; a row
 * holding neither group nor player is drawn empty. As row objects are reused, bindings and icons
 * are made once per object, and redraws skip look-ups that would show the same card again.
 * SetDataList and ShowStored switch between given rows and the stored view.
 */
#include "raid/ranking/RaidRankingCells.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/UnitData.h"
#include "data/player/raid/RaidGroupRankingInfo.h"
#include "data/player/raid/RaidScoreRankingPlayerGroupInfo.h"
#include "data/player/raid/RaidScoreRankingPlayerInfo.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/parts/ScreenViews.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"

#include <charconv>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;
using platform::ui::Image;
using platform::ui::Text;

// ---- the place

std::string RaidRankFace::RankText(std::int32_t ranking) { return std::to_string(ranking) + "位"; }

// Returns the badge of a place from a table indexed by ranking, so a place asked for before needs
// no second look-up.
std::shared_ptr<platform::ui::Sprite const> RaidRankFace::Badges::Of(std::int32_t ranking)
{
    if (ranking <= 0)
        return Data::DB::GetRankingIcon(ranking);
    auto const place = static_cast<std::size_t>(ranking);
    // Grown to place + 1 since index 0 stays unused: place 12 needs 13 slots. New slots are empty,
    // which means not asked yet.
    if (place >= m_known.size())
        m_known.resize(place + 1);
    // A slot filled with a null badge still counts as asked, so places without a badge are not
    // looked up again and again.
    if (!m_known[place])
        m_known[place] = Data::DB::GetRankingIcon(ranking);
    return *m_known[place];
}

// Shows a place as either its badge or its text, never both; the light goes with the badge. Places
// of 0 or less and stored results get the placeholder text alone. Without a cache in badges, each
// ranked place asks the database.
void RaidRankFace::Show(Text* text, Image* image, SceneObject* light, std::int32_t ranking, bool stored, Badges* badges)
{
    if (ranking <= 0 || stored) {
        NullExtensions::UpdateText(text, NoRankText);
        ComponentExtensions::UpdateActive(text, true);
        ComponentExtensions::UpdateActive(image, false);
        NullExtensions::UpdateActive(light, false);
        return;
    }
    NullExtensions::UpdateText(text, RankText(ranking));
    auto const badge = badges ? badges->Of(ranking) : Data::DB::GetRankingIcon(ranking);
    // A null badge is written only to clear a sprite left from the row before; with none on either
    // side the image is left untouched.
    if (image && (badge || image->HasSprite()))
        ImageExtensions::SetSprite(image, badge);
    ComponentExtensions::UpdateActive(image, badge != nullptr);
    NullExtensions::UpdateActive(light, badge != nullptr);
    ComponentExtensions::UpdateActive(text, badge == nullptr);
}

// Gives what is visible: the badge wins over the text, and an empty string means neither is shown.
std::string RaidRankFace::Describe(platform::engine::Ref<Text> const& text, platform::engine::Ref<Image> const& image)
{
    if (image && image->Object().ActiveInHierarchy())
        return ScreenViews::SpriteOf(image);
    return text && text->Object().ActiveInHierarchy() ? ScreenViews::TextOf(text) : std::string();
}

// ---- rows

std::string_view RaidRankingCellData::Kind() const
{
    switch (CellType) {
    case RaidRankingCellTypes::Score:
        return "Score";
    case RaidRankingCellTypes::GroupScore:
        return "GroupScore";
    case RaidRankingCellTypes::Group:
        break;
    }
    return "Group";
}

RaidGroupRankingCellData::RaidGroupRankingCellData(std::shared_ptr<Data::RaidGroupRankingInfo> info, Data::RaidPhaseTypes phase)
    : RaidRankingCellData { RaidRankingCellTypes::Group, 210.0f, std::move(info), phase, nullptr }
{
}

RaidGroupScoreRankingCellData::RaidGroupScoreRankingCellData(std::shared_ptr<Data::RaidScoreRankingPlayerInfo> info)
    : RaidRankingCellData { RaidRankingCellTypes::GroupScore, 320.0f, nullptr, Data::RaidPhaseTypes::Undefined, std::move(info) }
{
}

// The base takes info by move, so the body reads the player back from the base member rather than
// from the emptied parameter.
RaidScoreRankingCellData::RaidScoreRankingCellData(std::shared_ptr<Data::RaidScoreRankingPlayerGroupInfo> info)
    : RaidRankingCellData { RaidRankingCellTypes::Score, 360.0f, nullptr, Data::RaidPhaseTypes::Undefined, std::move(info) }
{
    // Made from the record with its group, so the player is one.
    playerWithGroup = static_cast<Data::RaidScoreRankingPlayerGroupInfo const*>(player.get());
}

// ---- row views

void RaidRankingCellView::SetData(RaidRankingCellData const* data)
{
    // Copied into the row kept: no whole record copied twice per redraw.
    if (data)
        m_data = *data;
    else
        m_data.reset();
    UpdateCell();
}

void RaidGroupRankingCellView::SetEmpty()
{
    NullExtensions::UpdateText(rankText.Get(), {});
    NullExtensions::UpdateText(groupNameText.Get(), {});
    NullExtensions::UpdateText(groupScoreText.Get(), {});
    NullExtensions::UpdateText(rankBonusText.Get(), {});
    ComponentExtensions::UpdateActive(rankImage.Get(), false);
    NullExtensions::UpdateActive(backLight.Get(), false);
    NullExtensions::UpdateActive(rankBonusPanel.Get(), false);
}

void RaidGroupRankingCellView::UpdateCell()
{
    // Every part is drawn once: emptied first, a recycled row would turn its badge off and on again.
    if (!m_data || !m_data->group) {
        SetEmpty();
        return;
    }
    auto const& group = *m_data->group;
    RaidRankFace::Show(rankText.Get(), rankImage.Get(), backLight.Get(), group.Ranking(), false, badges);
    // Named by players: shown as written, never as markup.
    NullExtensions::UpdateText(groupNameText.Get(), StringExtensions::EscapeRichText(group.GroupName()) + " グループ");
    NullExtensions::UpdateText(groupScoreText.Get(), IntegerExtensions::ToNumString(group.GroupScore()));
    auto const bonus = group.GroupRankingScoreBonus();
    // The panel needs both the live phase and a bonus above zero; the text is written regardless,
    // so 0 gives +0% while the panel is off.
    NullExtensions::UpdateActive(rankBonusPanel.Get(), m_data->RaidPhase == Data::RaidPhaseTypes::Live && bonus > 0);
    NullExtensions::UpdateText(rankBonusText.Get(), "+" + std::to_string(bonus) + "%");
}

void RaidGroupRankingCellView::OpenRankBonusMessage()
{
    MenuAudio::Tap();
    MessageDialog::Open(std::make_shared<MessageDialogData>(std::string(Data::DBTexts::STR_RAID_GROUPRANKBONUS_TIPS)));
}

// Gets the row's view, binding it only the first time; a recycled row returns the one it has, so
// the click handler is not added again.
RaidGroupRankingCellView& RaidGroupRankingCellView::On(SceneObject& row)
{
    if (auto* existing = row.GetComponent<RaidGroupRankingCellView>())
        return *existing;
    auto& cell = row.AddComponent<RaidGroupRankingCellView>();
    cell.rankText = TemplateBinding::Find<Text>(&row, Bind::RankText);
    cell.rankImage = TemplateBinding::Find<Image>(&row, Bind::RankImage);
    cell.backLight = TemplateBinding::Find(&row, Bind::BackLight);
    cell.groupNameText = TemplateBinding::Find<Text>(&row, Bind::GroupNameText);
    cell.groupScoreText = TemplateBinding::Find<Text>(&row, Bind::GroupScoreText);
    // A Ref rather than a pointer, so a tap that comes after the view is gone finds null and does
    // nothing.
    platform::engine::Ref<RaidGroupRankingCellView> self(&cell);
    cell.rankBonusPanel = TemplateBinding::Find(&row, Bind::RankBonusPanel);
    TemplateBinding::OnClick(&row, Bind::RankBonusPanel, [self] {
        if (auto* view = self.Get())
            view->OnGroupRankBonusButtonTapped();
    });
    cell.rankBonusText = TemplateBinding::Find<Text>(&row, Bind::RankBonusText);
    return cell;
}

// Shared by both player rows: TView decides which component is looked for and added, while the
// paths bound here are the same for both.
template<typename TView>
TView& RaidGroupScoreRankingCellView::Bound(SceneObject& row)
{
    if (auto* existing = row.GetComponent<TView>())
        return *existing;
    auto& cell = row.AddComponent<TView>();
    cell.rankText = TemplateBinding::Find<Text>(&row, RaidGroupScoreRankingCellView::Bind::RankText);
    cell.rankImage = TemplateBinding::Find<Image>(&row, RaidGroupScoreRankingCellView::Bind::RankImage);
    cell.nickNameText = TemplateBinding::Find<Text>(&row, RaidGroupScoreRankingCellView::Bind::NickNameText);
    cell.userLevelText = TemplateBinding::Find<Text>(&row, RaidGroupScoreRankingCellView::Bind::UserLevelText);
    cell.totalScoreText = TemplateBinding::Find<Text>(&row, RaidGroupScoreRankingCellView::Bind::TotalScoreText);
    cell.favoriteIconRoot = TemplateBinding::Find(&row, RaidGroupScoreRankingCellView::Bind::FavoriteIconRoot);
    for (std::size_t i = 0; i < cell.unitIconRoots.size(); ++i)
        cell.unitIconRoots[i] = TemplateBinding::Find(&row, RaidGroupScoreRankingCellView::Bind::Units[i]);
    return cell;
}

RaidGroupScoreRankingCellView& RaidGroupScoreRankingCellView::On(SceneObject& row) { return Bound<RaidGroupScoreRankingCellView>(row); }

// Replaces the base version to create the icons between storing the data and drawing it;
// UpdateCell draws only into icons that exist.
void RaidGroupScoreRankingCellView::SetData(RaidRankingCellData const* data)
{
    // Copied into the row kept: no whole record copied twice per redraw.
    if (data)
        m_data = *data;
    else
        m_data.reset();
    Initialize();
    UpdateCell();
}

// Creates the icons once, with null data, under the roots found by Bound; later redraws change
// these icons instead of making new ones. A missing root leaves its icon unset, and the drawing
// code skips it.
void RaidGroupScoreRankingCellView::Initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    if (auto* root = favoriteIconRoot.Get())
        cardFavoriteIcon = CardFavoriteIcon::CreateIcon(root, std::shared_ptr<Data::FavoriteIconData>(), true, {}, {});
    for (std::size_t i = 0; i < unitIconRoots.size(); ++i) {
        if (auto* root = unitIconRoots[i].Get())
            cardUnitIcons[i] = CardUnitIcon::CreateIcon(root, std::shared_ptr<Data::UnitData>(), false, {}, {}, false, true);
    }
}

void RaidGroupScoreRankingCellView::SetEmpty()
{
    NullExtensions::UpdateText(rankText.Get(), {});
    NullExtensions::UpdateText(nickNameText.Get(), {});
    NullExtensions::UpdateText(userLevelText.Get(), {});
    NullExtensions::UpdateText(totalScoreText.Get(), {});
    ComponentExtensions::UpdateActive(rankImage.Get(), false);
    ComponentExtensions::UpdateActive(cardFavoriteIcon.Get(), false);
    for (std::size_t i = 0; i < cardUnitIcons.size(); ++i)
        ShowUnit(i, 0, 0, nullptr, nullptr);
}

// Brings one slot to the wanted unit and rank, doing nothing if it shows them already. The look-up
// is passed as a member pointer so that it runs only when needed. player may be null only with
// unitId 0, because the missing-unit warning reads its id.
void RaidGroupScoreRankingCellView::ShowUnit(std::size_t slot, std::int32_t unitId, std::int32_t rank, Data::RaidRankingPlayerInfo const* player,
    std::shared_ptr<Data::UnitData> (Data::RaidRankingPlayerInfo::*master)() const)
{
    auto* icon = cardUnitIcons[slot].Get();
    if (!icon)
        return;
    // Rows of a ranking mostly share their units: an icon already showing
    // the card is left alone, and its master is not looked up again.
    UnitShown const wanted { unitId, unitId != 0 ? rank : 0 };
    auto& shown = m_unitsShown[slot];
    // The icon's own data is checked beside the remembered pair: if the unit was not found or the
    // icon was changed elsewhere, the pair alone would wrongly claim a match.
    bool const showsIt = unitId == 0 ? icon->Data == nullptr : icon->Data && icon->Data->UnitId() == unitId;
    if (shown && shown->unitId == wanted.unitId && shown->rank == wanted.rank && showsIt)
        return;
    auto unit = unitId != 0 && player ? (player->*master)() : nullptr;
    if (!unit && unitId != 0)
        platform::Log::Warning("RaidRanking: no unit " + std::to_string(unitId) + " for player " + std::to_string(player->PlayerId()));
    icon->UpdateCardIcon(std::move(unit), rank);
    shown = wanted;
}

void RaidGroupScoreRankingCellView::UpdateCell()
{
    // Every part is drawn once: emptied first, a recycled row would redraw its icons twice.
    if (!m_data || !m_data->player) {
        SetEmpty();
        return;
    }
    auto const& player = *m_data->player;
    RaidRankFace::Show(rankText.Get(), rankImage.Get(), nullptr, player.Ranking(), false, badges);
    NullExtensions::UpdateText(nickNameText.Get(), StringExtensions::EscapeRichText(player.NickName()));
    if (auto* level = userLevelText.Get()) {
        char digits[16];
        auto const written = std::to_chars(digits, digits + sizeof digits, player.PlayerLevel());
        // to_chars writes no terminating zero, so the end pointer bounds the append; 16 characters
        // hold any 32-bit number, which needs at most 11.
        m_textBuffer.assign("Lv.").append(digits, written.ptr);
        level->SetTextIfChanged(m_textBuffer);
    }
    NullExtensions::UpdateText(totalScoreText.Get(), IntegerExtensions::ToNumString(player.Score()));
    if (auto* icon = cardFavoriteIcon.Get()) {
        // The same icon as the row before needs no master look-up.
        if (icon->Data && icon->Data->IconId() == player.FavoriteIconId()) {
            // SetEmpty only switches the icon off, so a matching id still has to switch it back
            // on.
            ComponentExtensions::UpdateActive(icon, true);
        } else {
            auto favourite = player.GetFavoriteIconData();
            if (!favourite && player.FavoriteIconId() != 0)
                platform::Log::Warning(
                    "RaidRanking: no favourite icon " + std::to_string(player.FavoriteIconId()) + " for player " + std::to_string(player.PlayerId()));
            ComponentExtensions::UpdateActive(icon, favourite != nullptr);
            if (favourite)
                icon->UpdateIcon(std::move(favourite));
        }
    }
    using Info = Data::RaidRankingPlayerInfo;
    ShowUnit(0, player.Member1UnitId(), player.Member1UnitRankId(), &player, &Info::Member1UnitData);
    ShowUnit(1, player.Member2UnitId(), player.Member2UnitRankId(), &player, &Info::Member2UnitData);
    ShowUnit(2, player.Member3UnitId(), player.Member3UnitRankId(), &player, &Info::Member3UnitData);
    ShowUnit(3, player.Member4UnitId(), player.Member4UnitRankId(), &player, &Info::Member4UnitData);
}

void RaidScoreRankingCellView::SetEmpty()
{
    RaidGroupScoreRankingCellView::SetEmpty();
    NullExtensions::UpdateText(groupNameText.Get(), {});
}

// Draws the player row first, then the group name, which needs the record type that carries one. A
// row without data has its name cleared by the virtual SetEmpty, and the empty buffer below
// matches that.
void RaidScoreRankingCellView::UpdateCell()
{
    RaidGroupScoreRankingCellView::UpdateCell();
    Data::RaidScoreRankingPlayerGroupInfo const* withGroup = nullptr;
    if (m_data) {
        // The kept record counts only while the row still holds that player.
        auto const* kept = m_data->playerWithGroup;
        // The kept pointer was taken from the player at construction; if player was replaced
        // since, the addresses differ and the type is tested at run time. A plain player record
        // gives null and thus no group name.
        withGroup = kept && static_cast<Data::RaidScoreRankingPlayerInfo const*>(kept) == m_data->player.get()
            ? kept
            : dynamic_cast<Data::RaidScoreRankingPlayerGroupInfo const*>(m_data->player.get());
    }
    auto* text = groupNameText.Get();
    if (!text)
        return;
    // The buffer may still hold the level text from the base redraw.
    m_textBuffer.clear();
    if (withGroup)
        m_textBuffer.append(StringExtensions::EscapeRichText(withGroup->GroupName())).append(" グループ");
    text->SetTextIfChanged(m_textBuffer);
}

RaidScoreRankingCellView& RaidScoreRankingCellView::On(SceneObject& row)
{
    if (auto* existing = row.GetComponent<RaidScoreRankingCellView>())
        return *existing;
    auto& cell = Bound<RaidScoreRankingCellView>(row);
    cell.groupNameText = TemplateBinding::Find<Text>(&row, Bind::GroupNameText);
    return cell;
}

// ---- the list

void RaidRankingScrollController::SetDataList(std::vector<RaidRankingCellData> rows, float scrollPositionFactor)
{
    NullExtensions::UpdateActive(storedView.Get(), false);
    source.SetDataList(std::move(rows), scrollPositionFactor);
}

// Shows the stored view in place of the list: rows are dropped first, and the empty view is hidden
// after that, so clearing the list cannot leave it on.
void RaidRankingScrollController::ShowStored()
{
    source.SetDataList({}, 0.0f);
    NullExtensions::UpdateActive(source.emptyView.Get(), false);
    if (auto* list = source.view.Get())
        list->Object().SetActive(false);
    NullExtensions::UpdateActive(storedView.Get(), true);
}

bool RaidRankingScrollController::IsStoredShown() const { return storedView && storedView->ActiveInHierarchy(); }

// Sets up the list on an existing scroll object, or returns null and adds nothing if scrollPath
// has no ScrollRect. The stored view must lie outside the scroll object, because ShowStored
// switches that object off.
RaidRankingScrollController* RaidRankingScrollController::Build(
    SceneObject* root, std::string_view scrollPath, std::string_view emptyPath, std::string_view storedPath)
{
    auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, scrollPath);
    if (!scroll)
        return nullptr;
    auto& list = scroll->Object().AddComponent<RecyclingListView>();
    list.scrollRect = scroll;
    auto& controller = scroll->Object().AddComponent<RaidRankingScrollController>();
    controller.source.view = &list;
    controller.source.emptyView = TemplateBinding::Find(root, emptyPath);
    controller.storedView = TemplateBinding::Find(root, storedPath);
    controller.source.fallbackCellSize = FallbackCellSize;
    controller.source.templateFolder = TemplateFolder;
    // Holds neither group nor player, so setupCell passes null for it and the row is drawn empty.
    controller.source.pastEndRow = RaidRankingCellData {};
    // The source is the controller's own member, so its callback holds the controller directly.
    controller.source.setupCell = [list = &controller](SceneObject& view, RaidRankingCellData const& row, std::int32_t) {
        // Each cell type has to have a case: cell is used right after the switch and is null for a
        // type without one. Kind needs the same addition.
        RaidRankingCellView* cell = nullptr;
        switch (row.CellType) {
        case RaidRankingCellTypes::Score:
            cell = &RaidScoreRankingCellView::On(view);
            break;
        case RaidRankingCellTypes::GroupScore:
            cell = &RaidGroupScoreRankingCellView::On(view);
            break;
        case RaidRankingCellTypes::Group:
            cell = &RaidGroupRankingCellView::On(view);
            break;
        }
        // Set before SetData, which draws at once and without the cache would ask the database for
        // the badge.
        cell->badges = &list->badges;
        cell->SetData(row.group || row.player ? &row : nullptr);
    };
    return &controller;
}

}

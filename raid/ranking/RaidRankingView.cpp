/*
 * Puts the ranking screen into text by reading the scene objects and views, not the server's
 * answers, so the lines show what is really drawn. Describe goes through the seen menus and hands
 * each visible panel to DescribeRanking or DescribeRewards. Both pick the list of the current tab,
 * collect its active rows with RowsUnder and add one line for each row they can describe. Detail
 * lines start with two spaces and headings with "raid ranking", and the tests filter on these
 * prefixes.
 */
#include "raid/ranking/RaidRankingView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRankingRewardIconController.h"
#include "raid/ranking/RaidRankingCells.h"
#include "raid/ranking/RaidRankingMenu.h"
#include "raid/ranking/RaidRankingPanelController.h"
#include "raid/ranking/RaidRankingRewardCells.h"
#include "raid/ranking/RaidRankingRewardPanelController.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/ScreenViews.h"

#include <algorithm>

namespace Brenmar::Menu {

namespace {

using platform::engine::Ref;
using platform::engine::SceneObject;
using platform::ui::Text;

// Asks for activity in the whole hierarchy, so an object that is itself active under a hidden
// parent counts as not shown. Null counts as not shown too.
bool IsShown(SceneObject const* object) { return object && object->ActiveInHierarchy(); }

// Starts at the parent, so an object is not under itself.
bool IsUnder(SceneObject const& object, SceneObject const& root)
{
    for (auto const* level = object.Parent(); level; level = level->Parent()) {
        if (level == &root)
            return true;
    }
    return false;
}

char const* const TabNames[] = { "personal", "in-group", "group" };

// Clamped so that a tab number out of range still gives a name and does not read outside the
// array: 0 gives "personal" and 4 gives "group".
char const* TabName(std::int32_t index) { return TabNames[std::clamp(index, 1, 3) - 1]; }

// The row's place in its list, from its name ("Score_12" → 12).
int IndexOf(SceneObject const& row)
{
    // Takes the last underscore, so a name may have others before it. A name without one gives -1
    // and sorts before the numbered rows.
    auto const& name = row.Name();
    auto const at = name.rfind('_');
    return at == std::string::npos ? -1 : std::atoi(name.c_str() + at + 1);
}

// The views in sight under `list`, in list order.
template<typename T>
std::vector<T*> RowsUnder(platform::engine::Engine& engine, SceneObject const* list)
{
    std::vector<T*> rows;
    // The search covers the whole engine, so rows of the other tabs and of the other panel turn up
    // as well; the parent check keeps those of this list. With a null list the result is empty.
    for (auto* row : engine.FindObjectsOfType<T>()) {
        if (!row->Object().IsDestroying() && row->Object().ActiveInHierarchy() && list && IsUnder(row->Object(), *list))
            rows.push_back(row);
    }
    // Sorted by number and not by name, since as text "Score_10" would come before "Score_2".
    std::sort(rows.begin(), rows.end(), [](T* a, T* b) { return IndexOf(a->Object()) < IndexOf(b->Object()); });
    return rows;
}

// A text as one line: the range texts break over three.
std::string Flat(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string Joined(std::initializer_list<std::string> parts)
{
    std::string line;
    for (auto const& part : parts) {
        if (part.empty())
            continue;
        // Empty parts were skipped above, so a missing text leaves no stray comma: "a", "" and "b"
        // give "a, b".
        line += (line.empty() ? "" : ", ") + part;
    }
    return line;
}

std::string Marks(SceneObject const* empty, RaidRankingScrollController const* list)
{
    // Tallying is tested first, so it wins when the empty view is shown as well.
    if (list && list->IsStoredShown())
        return "  tallying";
    return IsShown(empty) ? "  no rows" : "";
}

void DescribeRow(platform::engine::Engine& engine, RaidRankingCellView const& view, std::vector<std::string>& lines)
{
    (void)engine;
    std::string const head = "  " + view.Object().Name() + ": ";
    // The group row is a kind of its own and returns here; the player rows below share their
    // fields.
    if (auto const* group = dynamic_cast<RaidGroupRankingCellView const*>(&view)) {
        lines.push_back(head + Joined({ RaidRankFace::Describe(group->rankText, group->rankImage), ScreenViews::TextOf(group->groupNameText),
                                  ScreenViews::TextOf(group->groupScoreText),
                                  IsShown(group->rankBonusPanel.Get()) ? "bonus " + ScreenViews::TextOf(group->rankBonusText) : "" }));
        return;
    }
    auto const* player = dynamic_cast<RaidGroupScoreRankingCellView const*>(&view);
    if (!player)
        return;
    // Null for an in-group row, which has no group text; its empty part then drops out of the
    // joined line.
    auto const* withGroup = dynamic_cast<RaidScoreRankingCellView const*>(&view);
    int units = 0;
    // An icon without Data stands for no unit. A player sent with units 1001, 0, 4242 and 0, where
    // 4242 is not in the master tables, gives "1 units".
    for (auto const& icon : player->cardUnitIcons)
        units += icon && icon->Data ? 1 : 0;
    bool const favourite = player->cardFavoriteIcon && player->cardFavoriteIcon->Object().ActiveInHierarchy();
    lines.push_back(head + Joined({ RaidRankFace::Describe(player->rankText, player->rankImage), ScreenViews::TextOf(player->nickNameText),
                              ScreenViews::TextOf(player->userLevelText), ScreenViews::TextOf(player->totalScoreText),
                              withGroup ? ScreenViews::TextOf(withGroup->groupNameText) : "", favourite ? "icon" : "no icon",
                              std::to_string(units) + " units" }));
}

void DescribeRanking(platform::engine::Engine& engine, RaidRankingPanelController const& panel, std::vector<std::string>& lines)
{
    struct Own {
        Ref<Text> rank;
        Ref<platform::ui::Image> image;
        Ref<Text> group;
        Ref<Text> score;
        SceneObject const* empty;
        RaidRankingScrollController const* list;
    };
    // The entries stand in tab order, so tab 1 reads entry 0. The empty view hangs on the scroll
    // controller, which is why that is checked for null before its source is read.
    Own const owns[] = {
        { panel.score_MyScoreRankText, panel.score_MyScoreRankImage, panel.score_MyGroupText, panel.score_MyScoreText,
            panel.scoreRankingScrollController ? panel.scoreRankingScrollController->source.emptyView.Get() : nullptr,
            panel.scoreRankingScrollController.Get() },
        { panel.groupScore_MyGroupScoreRankText, panel.groupScore_MyGroupScoreRankImage, panel.groupScore_MyGroupText, panel.groupScore_MyScoreText,
            panel.groupScoreRankingScrollController ? panel.groupScoreRankingScrollController->source.emptyView.Get() : nullptr,
            panel.groupScoreRankingScrollController.Get() },
        { panel.group_MyGroupRankText, panel.group_MyGroupRankImage, panel.group_MyGroupText, panel.group_MyGroupScoreText,
            panel.groupRankingScrollController ? panel.groupRankingScrollController->source.emptyView.Get() : nullptr,
            panel.groupRankingScrollController.Get() },
    };
    auto const& own = owns[std::clamp(panel.TabIndex, 1, 3) - 1];
    std::string bonus;
    // Just the group ranking has a bonus panel in its own line, so on the other tabs the text
    // stays empty and Joined drops it.
    if (panel.TabIndex == 3 && IsShown(panel.group_MyGroupRankBonusPanel.Get()))
        bonus = "bonus " + ScreenViews::TextOf(panel.group_MyGroupRankBonusText);
    lines.push_back(std::string("raid ranking ") + TabName(panel.TabIndex) + ": own " +
        Joined({ RaidRankFace::Describe(own.rank, own.image), ScreenViews::TextOf(own.group), ScreenViews::TextOf(own.score), bonus }));
    if (auto marks = Marks(own.empty, own.list); !marks.empty())
        lines.push_back(marks);
    // Without a list the root is null and no row is described.
    for (auto* row : RowsUnder<RaidRankingCellView>(engine, own.list ? &own.list->Object() : nullptr))
        DescribeRow(engine, *row, lines);
}

void DescribeRewards(platform::engine::Engine& engine, RaidRankingRewardPanelController const& panel, std::vector<std::string>& lines)
{
    // In tab order like the table in DescribeRanking, and indexed with the same clamp.
    RaidRankingRewardScrollController const* const lists[] = { panel.scoreRankingRewardScrollController.Get(),
        panel.groupScoreRankingRewardScrollController.Get(), panel.groupRankingRewardScrollController.Get() };
    auto const* list = lists[std::clamp(panel.TabIndex, 1, 3) - 1];
    lines.push_back(std::string("raid ranking rewards ") + TabName(panel.TabIndex) + ":");
    if (list && IsShown(list->source.emptyView.Get()))
        lines.push_back("  no bands");
    for (auto* row : RowsUnder<RaidRankingRewardCellView>(engine, list ? &list->Object() : nullptr)) {
        // A normal band shows its range as text. A ranker band may show a badge in place of the
        // text, so its face is then taken from RaidRankFace.
        std::string face = Flat(ScreenViews::TextOf(row->rankText));
        if (auto const* ranker = dynamic_cast<RaidRankingRewardRankerCellView const*>(row))
            face = RaidRankFace::Describe(ranker->rankText, ranker->rankImage);
        std::string slots;
        for (auto const& slot : row->rewardIcons) {
            // A slot that a band does not use is inactive but may still hold texts, so the
            // activity decides and not the text.
            if (slot && slot->Object().ActiveInHierarchy())
                slots += (slots.empty() ? "" : "; ") + ScreenViews::TextOf(slot->itemNameText) + " " + ScreenViews::TextOf(slot->itemCountText);
        }
        lines.push_back("  " + row->Object().Name() + ": " + face + ", " + (slots.empty() ? std::string("no rewards") : slots));
    }
}

}

void RaidRankingView::Describe(platform::engine::Engine& engine, std::vector<std::string>& lines)
{
    for (auto* menu : ScreenViews::Seen<RaidRankingMenu>(engine)) {
        // With the contents hidden neither panel is looked at; one line says so, and the loop goes
        // on to the next menu.
        if (!IsShown(menu->goRankingContents.Get())) {
            lines.push_back("raid ranking: nothing drawn");
            continue;
        }
        // The two panels are tested one by one by their own view, so the lines follow what is
        // active and not the menu's tab number.
        if (auto const* panel = menu->raidRankingPanelController.Get(); panel && IsShown(panel->view.Get()))
            DescribeRanking(engine, *panel, lines);
        if (auto const* panel = menu->raidRankingRewardPanelController.Get(); panel && IsShown(panel->view.Get()))
            DescribeRewards(engine, *panel, lines);
    }
}

}

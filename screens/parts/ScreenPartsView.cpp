/*
 * Reads the live header, footer, card icons and rank-up effect and writes what they show as lines
 * of text. Describe runs through them in a fixed order and keeps nothing between calls, so each
 * call reflects the screen at that moment. ScreenViews does the filtering by visibility and turns
 * texts and images into words, while the helpers here cover badges, tab names and the two common
 * icon layouts.
 */
#include "screens/parts/ScreenPartsView.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEnemyIcon.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardItemIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/CardTreasureBoxIcon.h"
#include "screens/parts/CardTrophyIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/MenuFooter.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/MenuHeaderStamina.h"
#include "screens/parts/ScreenViews.h"
#include "ui/UserRankUpDialog.h"

namespace Brenmar::Menu {

namespace {

// A missing object counts as not shown. The hierarchy is asked rather than the object's own
// switch, so a badge under an inactive parent is not reported.
bool Shown(platform::engine::SceneObject const* object)
{
    return object && object->ActiveInHierarchy();
}

// The same test for a badge held by its animator: the object that carries the component is asked.
template<typename TAnimator>
bool Shown(platform::engine::Ref<TAnimator> const& badge)
{
    return badge && badge->Object().ActiveInHierarchy();
}

std::string FooterTab(FooterMenuType type)
{
    switch (type) {
    case FooterMenuType::Home:
        return "Home";
    case FooterMenuType::EditParty:
        return "EditParty";
    case FooterMenuType::EditWardane:
        return "EditWardane";
    case FooterMenuType::Shop:
        return "Shop";
    case FooterMenuType::TreasureBox:
        return "TreasureBox";
    case FooterMenuType::None:
        break;
    }
    // Reached by None and by a value outside the cases above, so the footer line has a word for
    // the tab either way.
    return "none";
}

// Fits any icon type that has ClassName, imageIcon, imageRarity, goRank and textRank. An icon with
// its rank object active ends in ", rank 3" when the text reads 3; otherwise the line says ", no
// rank", whatever the text still holds.
template<typename TIcon>
void RankIcons(platform::engine::Engine& engine, std::vector<std::string>& lines)
{
    for (auto* icon : ScreenViews::Seen<TIcon>(engine)) {
        std::string line = std::string("icon ") + TIcon::ClassName + " " + ScreenViews::SpriteOf(icon->imageIcon) + ", rarity " + ScreenViews::SpriteOf(icon->imageRarity);
        line += Shown(icon->goRank.Get()) ? ", rank " + ScreenViews::TextOf(icon->textRank) : ", no rank";
        lines.push_back(std::move(line));
    }
}

template<typename TIcon>
void PlainIcons(platform::engine::Engine& engine, std::vector<std::string>& lines)
{
    for (auto* icon : ScreenViews::Seen<TIcon>(engine))
        lines.push_back(std::string("icon ") + TIcon::ClassName + " " + ScreenViews::SpriteOf(icon->imageIcon));
}

}

std::vector<std::string> ScreenPartsView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    // The pointer is tested first because both later checks use it. IsShown is the header's own
    // answer, while IsSeen also looks at its object and canvas.
    if (auto* header = MenuHeader::Instance(); header && header->IsShown() && ScreenViews::IsSeen(*header)) {
        std::string line = "header: level " + ScreenViews::TextOf(header->textLevel) + " (" + ScreenViews::TextOf(header->textExp) + ")";
        // The stamina part is optional: without it the line goes straight from the level to the
        // gems.
        if (auto* stamina = header->menuHeaderStamina.Get())
            line += ", stamina " + ScreenViews::TextOf(stamina->textStaminaCount) + " (" + ScreenViews::TextOf(stamina->textStaminaTime) + ")";
        line += ", gems " + ScreenViews::TextOf(header->textGemCount) + ", rank " + ScreenViews::SpriteOf(header->imageIconRank) + ", icon " + ScreenViews::SpriteOf(header->imageIconFavorite);
        lines.push_back(std::move(line));
    }
    if (auto* footer = MenuFooter::Instance(); footer && footer->IsShown() && ScreenViews::IsSeen(*footer)) {
        std::string line = "footer: selected " + FooterTab(footer->SelectedType()) + ", badges:";
        // The length before any badge is added tells afterwards whether one was. Each badge ends
        // in a semicolon that separates it from the next.
        std::size_t const bare = line.size();
        if (Shown(footer->objOpenBoxTime.Get()))
            line += " box opens in " + ScreenViews::TextOf(footer->textOpenBoxTime) + ";";
        if (Shown(footer->animCanOpenBox))
            line += " a box can be opened;";
        if (Shown(footer->animAllBoxLocked))
            line += " every box is locked;";
        if (Shown(footer->animHasFreeItem))
            line += " a free shop item;";
        if (line.size() == bare)
            line += " none";
        else
            line.pop_back();
        lines.push_back(std::move(line));
    }
    RankIcons<CardUnitIcon>(engine, lines);
    RankIcons<CardSkillIcon>(engine, lines);
    RankIcons<CardEquipIcon>(engine, lines);
    // Items carry a count in place of rarity and rank, so neither icon helper fits them.
    for (auto* icon : ScreenViews::Seen<CardItemIcon>(engine)) {
        std::string line = std::string("icon ") + CardItemIcon::ClassName + " " + ScreenViews::SpriteOf(icon->imageIcon);
        // The count is written only while its root is active, so a number left in a hidden text
        // does not appear.
        if (Shown(icon->goCountRoot.Get()))
            line += ", count " + ScreenViews::TextOf(icon->textCount);
        lines.push_back(std::move(line));
    }
    PlainIcons<CardEnemyIcon>(engine, lines);
    PlainIcons<CardFavoriteIcon>(engine, lines);
    PlainIcons<CardTrophyIcon>(engine, lines);
    PlainIcons<CardTreasureBoxIcon>(engine, lines);
    // The rank-up effect ignores touches while it plays; then any touch closes it.
    for (auto const* dialog : ScreenViews::Seen<UserRankUpDialog>(engine)) {
        // Playing is tested first, so the line with the AnyTouch words appears only once the
        // effect has played. ScreenViews::AnyTouchActs searches for those words; an effect in
        // neither state adds no line.
        if (dialog->IsPlaying())
            lines.push_back("rank-up effect: playing");
        else if (dialog->ClosesOnAnyTouch())
            lines.push_back(std::string("rank-up effect: played, ") + ScreenViews::AnyTouch);
    }
    return lines;
}

}

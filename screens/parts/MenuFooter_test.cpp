/*
 * Runs the footer inside a whole screens world and checks its two jobs: badges that follow the
 * boxes and the shop, and tabs that open screens. The badge tests register FakeBadges as the badge
 * source, change its fields and let frames run, since the footer polls that source from its own
 * routine. The tab tests tap buttons by name and compare the screens the world recorded, then play
 * the opened screen's part by setting the mark themselves.
 */
#include "screens/parts/MenuFooter.h"

#include "foundation/TimeSpan.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "screens/parts/FooterBadgeSource.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

class FakeBadges : public FooterBadgeSource {
public:
    std::optional<Boxes> TreasureBoxes() const override { return boxes; }
    bool HasFreeShopItem() const override { return freeItem; }

    // Empty means that there is no box list, which keeps the badges as they are; a list with count
    // 0 clears them.
    std::optional<Boxes> boxes;
    bool freeItem { false };
};

// A treasure-box slot that shows the same countdown.
class RecordingSlot : public platform::engine::Component
    , public UnlockingTimeReceiver {
public:
    // Records a missing countdown as "(none)", so a call without a time can be told from no call
    // at all.
    void UpdateUnlocingTime(std::optional<std::string> updateBoxTime) override { received.push_back(updateBoxTime.value_or("(none)")); }
    std::vector<std::string> received;
};

class MenuFooterTest : public ::testing::Test {
protected:
    MenuFooterTest()
        : badges(world.engine.Services().Emplace<FooterBadgeSource, FakeBadges>())
    {
    }

    MenuFooter& footer() { return *world.bars.footer; }
    bool Active(platform::engine::Ref<platform::anim::Animator> const& badge) { return badge->Object().ActiveSelf(); }
    // The badges as a player sees them: countdown, can open, all locked, free item.
    std::string Badges()
    {
        // One letter or dash per badge in a fixed order, so a single string also shows which
        // badges are off: "--LF" is all locked plus a free item.
        return std::string(footer().objOpenBoxTime->ActiveSelf() ? "T" : "-") + (Active(footer().animCanOpenBox) ? "O" : "-")
            + (Active(footer().animAllBoxLocked) ? "L" : "-") + (Active(footer().animHasFreeItem) ? "F" : "-");
    }
    void Tick() { world.Frames(7); } // past one 0.2 s wait

    // Declared before badges because the constructor takes that reference out of the world's
    // services.
    Testing::ScreensWorld world;
    FakeBadges& badges;
};

struct BadgeCase {
    char const* name;
    int count;
    bool unlocking;
    bool openable;
    bool freeItem;
    char const* shown;
    char const* slotGets;
};

void PrintTo(BadgeCase const& c, std::ostream* os) { *os << c.name; }

class FooterBadgeTable : public MenuFooterTest, public ::testing::WithParamInterface<BadgeCase> { };

TEST_P(FooterBadgeTable, TheBadgesFollowTheBoxesAndTheShop)
{
    auto const& row = GetParam();
    auto& slot = world.engine.CreateObject("Slot").AddComponent<RecordingSlot>();
    MenuFooter::SetUpdateBoxPanel(&slot);
    FooterBadgeSource::Boxes boxes { row.count, row.unlocking, row.openable, std::nullopt };
    // The half second is slack: time passing before the draw may take a fraction off 90.5 s and
    // still leave 90 whole seconds, shown as 01:30.
    if (row.unlocking)
        boxes.firstUnlockingOpenTime = Data::DB::GetTimeNow() + TimeSpan::FromSeconds(90.5);
    badges.boxes = boxes;
    badges.freeItem = row.freeItem;
    Tick();
    EXPECT_EQ(Badges(), row.shown);
    // Stops here if the slot was never called, since back() on an empty vector is undefined.
    ASSERT_FALSE(slot.received.empty());
    EXPECT_EQ(slot.received.back(), row.slotGets);
    if (row.unlocking && row.count > 0) {
        EXPECT_EQ(footer().textOpenBoxTime->GetText(), "01:30");
    }
}

// The second row sets both unlocking and openable and expects just the countdown, so a running
// unlock wins over a box ready to open. The free item does not compete with the boxes: its badge
// shows beside the locked one.
INSTANTIATE_TEST_SUITE_P(Boxes, FooterBadgeTable,
    ::testing::Values(BadgeCase { "none", 0, false, false, false, "----", "(none)" },
        BadgeCase { "unlocking_and_openable", 2, true, true, false, "T---", "01:30" },
        BadgeCase { "openable", 2, false, true, false, "-O--", "(none)" },
        BadgeCase { "all_locked", 2, false, false, false, "--L-", "(none)" },
        BadgeCase { "free_item", 1, false, false, true, "--LF", "(none)" }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(MenuFooterTest, WithoutABoxListOrAPlayerTheBadgesKeepTheirLastState)
{
    badges.boxes = FooterBadgeSource::Boxes { 1, false, true, std::nullopt };
    Tick();
    EXPECT_EQ(Badges(), "-O--");
    badges.boxes.reset();
    Tick();
    EXPECT_EQ(Badges(), "-O--");
    badges.boxes = FooterBadgeSource::Boxes { 0, false, false, std::nullopt };
    badges.freeItem = true;
    // Had this poll been drawn, zero boxes and a free item would give "---F"; the old "-O--" shows
    // that a missing player stops the whole update.
    world.db.user.reset();
    Tick();
    EXPECT_EQ(Badges(), "-O--");
}

TEST_F(MenuFooterTest, TheBadgesGoOnWhileHiddenAndRestartWhenEnabledAgain)
{
    MenuFooter::Hide();
    badges.boxes = FooterBadgeSource::Boxes { 1, false, false, std::nullopt };
    Tick();
    EXPECT_EQ(Badges(), "--L-");
    footer().SetEnabled(false);
    badges.boxes = FooterBadgeSource::Boxes { 1, false, true, std::nullopt };
    Tick();
    EXPECT_EQ(Badges(), "--L-");
    footer().SetEnabled(true);
    // One frame is much shorter than the 0.2 s wait, so the restarted routine has to draw before
    // it first waits.
    world.Frames(1);
    EXPECT_EQ(Badges(), "-O--");
    // Screens that changed a box ask at once.
    badges.boxes = FooterBadgeSource::Boxes { 0, false, false, std::nullopt };
    // No frame runs before the check, so this call has to redraw synchronously.
    MenuFooter::UpdateTreasureBoxContent();
    EXPECT_EQ(Badges(), "----");
}

struct TabCase {
    char const* button;
    FooterMenuType selected;
    char const* opened;
};

void PrintTo(TabCase const& c, std::ostream* os) { *os << c.button; }

class FooterTabTable : public MenuFooterTest, public ::testing::WithParamInterface<TabCase> { };

// The tap opens; the mark stays with the screen shown until the opened one
// loads and marks itself, so a refused screen never takes it.
TEST_P(FooterTabTable, ATabOpensItsScreenAndTheMarkWaitsForTheScreen)
{
    auto const& row = GetParam();
    MenuFooter::Show();
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::Home);
    world.Frames(1);
    EXPECT_EQ(world.inspector.Tap(row.button).result, platform::ui::UiInspector::TapResult::Tapped);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_TapStrong"));
    EXPECT_EQ(footer().SelectedType(), FooterMenuType::Home) << "nothing loaded yet";
    EXPECT_EQ(world.opened, std::vector<std::string> { row.opened });
    MenuFooter::UpdateFooterMenuButton(row.selected); // what the opened screen does once loaded
    EXPECT_EQ(footer().SelectedType(), row.selected);
}

// The part after the colon records how the screen was asked for: Home with a fade, and the shop
// with its items, where the header's gem button records "ShopMenu:product".
INSTANTIATE_TEST_SUITE_P(Tabs, FooterTabTable,
    ::testing::Values(TabCase { "ButtonHome", FooterMenuType::Home, "HomeMenu:fade" },
        TabCase { "ButtonEditParty", FooterMenuType::EditParty, "EditPartyMenu" },
        TabCase { "ButtonEditWardane", FooterMenuType::EditWardane, "EditWardaneMenu" },
        TabCase { "ButtonShop", FooterMenuType::Shop, "ShopMenu:item" },
        TabCase { "ButtonTreasureBox", FooterMenuType::TreasureBox, "TreasureBoxMenu" }));

TEST_F(MenuFooterTest, ALabelThatIsNoMemberOpensNothingAndKeepsTheMark)
{
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::Shop);
    EXPECT_EQ(footer().SelectedType(), FooterMenuType::Shop);
    // The match is exact: wrong case, a trailing space, an empty label and a number are refused
    // alike.
    for (auto const* label : { "home", "Home ", "", "6" }) {
        footer().OnFooterButtonTapped(label);
        EXPECT_EQ(footer().SelectedType(), FooterMenuType::Shop) << label;
    }
    MenuFooter::UpdateFooterMenuButton(FooterMenuType::None);
    EXPECT_EQ(footer().SelectedType(), FooterMenuType::None) << "None clears every mark";
    EXPECT_TRUE(world.opened.empty());
    EXPECT_EQ(ParseFooterMenuType("TreasureBox"), FooterMenuType::TreasureBox);
}

TEST_F(MenuFooterTest, TheRegisteredSlotIsKeptUntilUnregistered)
{
    auto& slot = world.engine.CreateObject("Slot").AddComponent<RecordingSlot>();
    MenuFooter::SetUpdateBoxPanel(&slot);
    EXPECT_EQ(MenuFooter::GetUpdateBoxPanel(), &slot);
    MenuFooter::SetUpdateBoxPanel(nullptr);
    EXPECT_EQ(MenuFooter::GetUpdateBoxPanel(), nullptr);
}

}
}

// The raid's description pages and its entry confirmation as the player
// meets them: paging through the touch routing, closing only from the last
// page, and OK as the only confirmation.

#include "data/master/RaidDescriptionAsset.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "raid/RaidView.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/entry/RaidDescriptionReader.h"
#include "raid/entry/RaidEntryDialog.h"
#include "raid/testing/RaidWorld.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <optional>

namespace Brenmar::Menu {
namespace {

using Testing::RaidWorld;

// No count gives a null asset, while 0 gives an asset with a list that is present but empty, so
// both ways into the dialog's empty state can be tested. Picture names end in the page number,
// counted from 1, which lets a test tell the pages apart.
std::shared_ptr<Data::RaidDescriptionAsset> Pages(std::optional<int> count)
{
    if (!count)
        return nullptr;
    auto pages = std::make_shared<Data::RaidDescriptionAsset>();
    pages->descriptionImages.emplace();
    for (int page = 1; page <= *count; ++page)
        pages->descriptionImages->push_back(std::make_shared<platform::ui::Sprite const>(platform::ui::Sprite { "Raid_Description_1_" + std::to_string(page), 900, 1100 }));
    return pages;
}

// Asks for visibility through the whole hierarchy, so a button below a hidden parent counts as
// hidden too.
bool Shown(platform::engine::Ref<platform::ui::Button> const& button) { return button && button->Object().ActiveInHierarchy(); }

// Which of previous, next and close show, and the page picture's name ("" hidden).
std::string State(RaidDescriptionDialog const& dialog)
{
    auto const* image = dialog.descriptionImage.Get();
    std::string picture = image && image->Object().ActiveInHierarchy() && image->GetSprite() ? image->GetSprite()->name : "";
    // Puts the whole look into one string with a fixed word order, so a single comparison catches
    // a missing part as well as an extra one. Page 2 of 3 reads "prev next
    // [Raid_Description_1_2]"; the empty state reads "close [] empty".
    return std::string(Shown(dialog.previewButton) ? "prev " : "") + (Shown(dialog.nextButton) ? "next " : "") + (Shown(dialog.closeButton) ? "close " : "")
        + "[" + picture + "]" + (dialog.emptyLabel && dialog.emptyLabel->ActiveInHierarchy() ? " empty" : "");
}

// Opens dialogs in a test world and counts how often the description reports that it closed. The
// count runs on across all the cases of one test.
class RaidEntryDialogsTest : public ::testing::Test {
protected:
    RaidDescriptionDialog* OpenDescription(std::shared_ptr<Data::RaidDescriptionAsset> pages)
    {
        RaidDescriptionDialog::Open(std::make_shared<RaidDescriptionDialogData>(std::move(pages)), false, {}, {},
            [this](RaidDescriptionDialog*) { ++descriptionClosed; });
        return world.OpenedDialog<RaidDescriptionDialog>();
    }

    // A touch near the screen's corner, beside the dialog's panel, on its background.
    void TapBackground() { world.inspector.TapAt({ 20.0f, 20.0f }); }

    RaidWorld world;
    int descriptionClosed = 0;
};

// Walks each case through its taps and compares the full list of looks, then tries the background
// before the close button. The background tap comes on the last page, where closing is allowed, so
// it shows that the tap itself is refused.
TEST_F(RaidEntryDialogsTest, DescriptionPagesShowTheirButtonsAndCloseOnlyFromTheLastPage)
{
    struct Case {
        char const* name;
        std::optional<int> pages;
        std::vector<char const*> taps;
        // Holds one entry more than `taps`: four taps give five states.
        std::vector<std::string> states; // after opening, then after each tap
    };
    Case const cases[] = {
        { "no asset", std::nullopt, {}, { "close [] empty" } },
        { "no pages", 0, {}, { "close [] empty" } },
        { "one page", 1, {}, { "close [Raid_Description_1_1]" } },
        { "three pages", 3, { "NextButton", "NextButton", "PreviewButton", "NextButton" },
            { "next [Raid_Description_1_1]", "prev next [Raid_Description_1_2]", "prev close [Raid_Description_1_3]",
                "prev next [Raid_Description_1_2]", "prev close [Raid_Description_1_3]" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = OpenDescription(Pages(c.pages));
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> states { State(*dialog) };
        for (auto const* tap : c.taps) {
            world.Tap(tap);
            states.push_back(State(*dialog));
        }
        EXPECT_EQ(states, c.states);
        // The raid view's text for the same dialog must agree with it. After the three-page taps
        // it reads page 3 of 3.
        auto const look = RaidView::Describe(world.engine);
        ASSERT_EQ(look.size(), 1u);
        // `*c.pages` is read only in the second branch, which a missing count does not reach
        // because value_or turns it into 0.
        EXPECT_EQ(look[0], c.pages.value_or(0) == 0 ? "raid description: no pages" : "raid description: page " + std::to_string(dialog->currentPage) + " of "
                + std::to_string(*c.pages) + ", picture Raid_Description_1_" + std::to_string(dialog->currentPage));
        TapBackground();
        // Frames run before the check, so a close that takes a few of them to finish would still
        // be noticed.
        world.Frames(30);
        EXPECT_NE(world.Find<RaidDescriptionDialog>(), nullptr) << "a background tap never closes the pages";
        // Every case ends in a state with the close button. The dialog must be gone before the
        // next case opens its own, as the description above expects exactly one line.
        world.Tap("CloseButton");
        ASSERT_TRUE(world.Gone<RaidDescriptionDialog>());
    }
    // One close for each of the four cases; a case added to the table raises this number.
    EXPECT_EQ(descriptionClosed, 4);
}

TEST_F(RaidEntryDialogsTest, OnlyTheEntryDialogsOkConfirms)
{
    auto& raid = world.InstallRaidDestinations();
    // The first two are button names; "background" is a marker that the branch below turns into a
    // touch beside the panel.
    for (std::string_view tap : { "ButtonOK", "ButtonCancel", "background" }) {
        SCOPED_TRACE(tap);
        // Starts without a value, so an answer of false can be told from no answer at all.
        std::optional<bool> confirmed;
        raid.OpenRaidEntryDialog(7, [&](bool isConfirmed) { confirmed = isConfirmed; });
        ASSERT_NE(world.OpenedDialog<RaidEntryDialog>(), nullptr);
        EXPECT_EQ(world.Find<RaidEntryDialog>()->dialogData->RaidId, 7);
        if (tap == "background")
            TapBackground();
        else
            world.Tap(tap);
        ASSERT_TRUE(world.Gone<RaidEntryDialog>());
        // Cancel and background must also answer, with false; only then is the value compared.
        ASSERT_TRUE(confirmed.has_value());
        EXPECT_EQ(*confirmed, tap == "ButtonOK");
    }
}

TEST(RaidDescriptionReader, PageNamesComeFromTheTemplatesComponent)
{
    struct Case {
        char const* root;
        std::vector<std::string> names;
    };
    // Covers a full list, an empty list behind a component of another type, a template without the
    // component, and one without any components. The last three give the same empty result, and
    // the log line is not checked.
    Case const cases[] = {
        { R"({"components":[{"type":"RaidDescriptionAsset","pictures":["A_1","A_2","A_3"]}]})", { "A_1", "A_2", "A_3" } },
        { R"({"components":[{"type":"Image"},{"type":"RaidDescriptionAsset","pictures":[]}]})", {} },
        { R"({"components":[{"type":"Image"}]})", {} },
        { R"({})", {} },
        // A page that names no picture stays a page, shown without one.
        { R"({"components":[{"type":"RaidDescriptionAsset","pictures":["A_1",7]}]})", { "A_1", "" } },
    };
    for (auto const& c : cases) {
        // as_object throws for any other kind of value, so each root in the table has to be a JSON
        // object.
        platform::assets::ObjectTemplate description("Raid_Description_1", boost::json::parse(c.root).as_object());
        EXPECT_EQ(RaidDescriptionReader::PageNames(description), c.names) << c.root;
    }
}

}
}

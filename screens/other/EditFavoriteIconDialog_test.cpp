#include "screens/other/EditFavoriteIconDialog.h"

#include "foundation/ConnectingPanel.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/other/testing/OtherWorld.h"
#include "screens/parts/CardFavoriteIcon.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::http::FakeReply;
using Testing::OtherWorld;

constexpr char const* Refused = R"({"result":2,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})";

class EditFavoriteIconDialogTest : public ::testing::Test {
protected:
    EditFavoriteIconDialogTest() { MenuHeader::UpdateUIHeader(); }

    // Opens as the header does (nothing waits), or as the settings do, and answers the list.
    EditFavoriteIconDialog* Open(std::string list = OtherWorld::IconListAnswer(), bool waited = false)
    {
        world.transport.Script(FakeReply::Ok(std::move(list)));
        EditFavoriteIconDialog::Open(nullptr, false, {}, {}, [this](EditFavoriteIconDialog*) { ++closedHandled; }, waited);
        EXPECT_TRUE(world.RunUntil([&] { return PanelShown(); })) << "the connecting panel while the list is asked for";
        auto* dialog = world.OpenedDialog<EditFavoriteIconDialog>();
        world.RunRequests();
        return dialog;
    }
    bool PanelShown() const { return world.controller->conectingPanel->goTouchBlockPanel->ActiveSelf(); }
    std::vector<std::int32_t> IconsShown(EditFavoriteIconDialog& dialog)
    {
        std::vector<std::int32_t> ids;
        for (auto const& icon : dialog.cardFavoriteIcons)
            ids.push_back(icon ? icon->FavoriteIconInfo->IconId() : -1);
        return ids;
    }
    void CloseAndWait()
    {
        world.Tap("ButtonClose");
        ASSERT_TRUE(world.Gone<EditFavoriteIconDialog>());
        world.RunRequests();
    }

    OtherWorld world;
    int closedHandled = 0;
};

// The grid in list order with the profile's icon selected, the panel gone,
// the grid faded in over 0.25 s.
TEST_F(EditFavoriteIconDialogTest, TheListArrivesInOrderWithTheProfilesIconSelected)
{
    world.profile->fv_tcid = 2;
    auto* dialog = Open(OtherWorld::IconListAnswer(R"({"tiid":60003,"iid":3},{"tiid":60001,"iid":1},{"tiid":60002,"iid":2})"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IconsShown(*dialog), (std::vector<std::int32_t> { 3, 1, 2 }));
    EXPECT_EQ(world.User().FavoriteIconInfoList.size(), 3u) << "the player's icons are the list's";
    ASSERT_NE(dialog->selectCardIcon.Get(), nullptr);
    EXPECT_EQ(dialog->selectCardIcon->Object().Name(), "CardFavoriteIcon_2");
    EXPECT_TRUE(dialog->goSelectIcon->ActiveSelf());
    EXPECT_EQ(dialog->goSelectIcon->Parent(), &dialog->selectCardIcon->Object());
    EXPECT_EQ(dialog->selectCardIcon->Object().Children().front(), dialog->goSelectIcon.Get()) << "behind the picture";
    EXPECT_FALSE(PanelShown());
    world.Frames(10);
    EXPECT_FLOAT_EQ(dialog->canvasFavoriteIcon->Alpha(), 1.0f);
}

// The header shows a tapped icon before anything is saved; closing sends
// the change only when it differs from the profile's.
TEST_F(EditFavoriteIconDialogTest, ClosingSendsTheSelectedIconOnlyWhenItChanged)
{
    struct Case {
        char const* tap; // none: the profile's stays selected
        std::size_t sent;
        char const* header;
        std::int32_t profileIcon;
    };
    for (Case const& c : { Case { nullptr, 0, "FavoriteIcon_01", 1 }, Case { "CardFavoriteIcon_0", 0, "FavoriteIcon_01", 1 },
             Case { "CardFavoriteIcon_1", 1, "FavoriteIcon_02", 2 } }) {
        SCOPED_TRACE(c.tap ? c.tap : "no tap");
        world.profile->fv_tcid = 1;
        world.transport.ClearPosted();
        ASSERT_NE(Open(), nullptr);
        if (c.tap) {
            world.ClearSounds();
            world.Tap(c.tap);
            EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
            EXPECT_EQ(world.HeaderIcon(), c.header) << "before the save";
        }
        if (c.sent)
            world.ScriptAppInfoFirst(Data::Testing::PlayerWorld::Ok);
        CloseAndWait();
        EXPECT_EQ(world.Posted("IconEdit"), c.sent);
        if (c.sent) {
            EXPECT_NE(world.LastBody().find(R"("tiid":60002)"), std::string::npos) << world.LastBody();
        }
        EXPECT_EQ(world.profile->FavoriteIconId(), c.profileIcon);
        EXPECT_EQ(world.HeaderIcon(), c.header);
        EXPECT_EQ(closedHandled, 1);
        closedHandled = 0;
    }
}

// Taps on two icons: the header ends on the second, whatever order their pictures came in.
TEST_F(EditFavoriteIconDialogTest, TheHeaderShowsTheLastTappedIcon)
{
    ASSERT_NE(Open(OtherWorld::IconListAnswer(R"({"tiid":60001,"iid":1},{"tiid":60002,"iid":2},{"tiid":60003,"iid":3})")), nullptr);
    world.Tap("CardFavoriteIcon_2");
    world.Tap("CardFavoriteIcon_1");
    world.Frames(3);
    EXPECT_EQ(world.HeaderIcon(), "FavoriteIcon_02");
}

// A refused change: the opener's closing handler is skipped, and the
// header and the profile keep the profile's icon.
TEST_F(EditFavoriteIconDialogTest, ARefusedChangeSkipsTheOpenersHandlerAndRestoresTheHeader)
{
    for (bool waited : { true, false }) {
        SCOPED_TRACE(waited ? "waited for" : "from the header");
        closedHandled = 0;
        ASSERT_NE(Open(OtherWorld::IconListAnswer(), waited), nullptr);
        world.Tap("CardFavoriteIcon_1");
        EXPECT_EQ(world.HeaderIcon(), "FavoriteIcon_02");
        world.ScriptAppInfoFirst(Refused);
        CloseAndWait();
        world.Frames(5);
        EXPECT_EQ(world.Posted("IconEdit"), waited ? 1u : 2u);
        EXPECT_EQ(world.profile->FavoriteIconId(), 1);
        EXPECT_EQ(world.HeaderIcon(), "FavoriteIcon_01");
        if (waited) {
            EXPECT_EQ(closedHandled, 0) << "the opener's handler is skipped";
        }
        world.controller->OnForceCloseDialogs();
        ASSERT_TRUE(world.Gone<DialogCore>());
    }
}

// A failed list leaves the grid empty and closing sends nothing; so does a
// list naming an icon without its master record, which the road refuses.
TEST_F(EditFavoriteIconDialogTest, AFailedOrBrokenListLeavesTheCloseWorking)
{
    auto* dialog = Open(Refused, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->cardFavoriteIcons.empty());
    EXPECT_FALSE(PanelShown());
    world.controller->OnForceCloseDialogs();
    ASSERT_TRUE(world.Gone<DialogCore>());

    dialog = Open(OtherWorld::IconListAnswer(R"({"tiid":60001,"iid":1},{"tiid":60099,"iid":99})"), true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->cardFavoriteIcons.empty());
    EXPECT_TRUE(world.Logged("no FavoriteIconMst row with icon_id 99"));
    EXPECT_FALSE(PanelShown());

    // No icon matches the profile: none is selected and the close sends nothing.
    world.controller->OnForceCloseDialogs();
    ASSERT_TRUE(world.Gone<DialogCore>());
    world.profile->fv_tcid = 42;
    dialog = Open(OtherWorld::IconListAnswer(), true);
    EXPECT_EQ(dialog->selectCardIcon.Get(), nullptr);
    EXPECT_FALSE(dialog->goSelectIcon->ActiveSelf());
    CloseAndWait();
    EXPECT_EQ(world.Posted("IconEdit"), 0u);
    EXPECT_EQ(closedHandled, 1);
}

// Opened from the header nothing waits for it: its answers may come after it is gone.
TEST_F(EditFavoriteIconDialogTest, AnswersAfterTheChooserIsGoneTouchNothingOfIt)
{
    // The list's answer.
    // Unanswered at first, so the road's retry brings the answer after the close.
    EditFavoriteIconDialog::Open();
    ASSERT_NE(world.OpenedDialog<EditFavoriteIconDialog>(), nullptr);
    world.controller->OnForceCloseDialogs();
    ASSERT_TRUE(world.Gone<EditFavoriteIconDialog>());
    world.transport.Script(FakeReply::Ok(OtherWorld::IconListAnswer()));
    world.RunRequests();
    EXPECT_FALSE(PanelShown());

    // The change's refusal, after the close: the header still goes back to the profile's icon.
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    world.Tap("CardFavoriteIcon_1");
    world.ScriptAppInfoFirst(Refused);
    world.Tap("ButtonClose");
    world.engine.Destroy(dialog->Object());
    world.Frames(1);
    ASSERT_EQ(world.Find<EditFavoriteIconDialog>(), nullptr);
    EXPECT_EQ(world.HeaderIcon(), "FavoriteIcon_02");
    world.RunRequests();
    EXPECT_EQ(world.Posted("IconEdit"), 1u);
    EXPECT_EQ(world.HeaderIcon(), "FavoriteIcon_01");
    EXPECT_EQ(world.profile->FavoriteIconId(), 1);
}

}
}

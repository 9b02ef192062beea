// The raid's first steps over loopback, as the fixtures' returning player
// (in the live raid, not yet joined) meets them: joining from home sends one
// entry and announces the group; raid potions chosen past what fills BP are
// used only as far as BP needs, and the player is told.
#include "data/DB.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/SceneManagerUtil.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "raid/RaidDestinations.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/boss/RaidQuestInfoDialog.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/box/TreasureBoxResultMenu.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "screens/parts/MenuDestinations.h"
#include "raid/entry/RaidEntryDialog.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "tests/FirstSceneOverLoopback.h"
#include "ui/MenuBase.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Brenmar::Data::DB;
using Brenmar::Menu::MenuController;
using Brenmar::Menu::MessageDialog;

constexpr std::uint32_t SeedPlayerId = 601;

class RaidEndToEnd : public Brenmar::Testing::FirstSceneOverLoopback {
protected:
    void GoHome()
    {
        engine.Services().GetOrCreate<platform::storage::PreferenceStore>().SetString(DB::UserIdKey, "1");
        ASSERT_TRUE(RunUntil(120, [] { return Brenmar::SceneManagerUtil::IsLoaded("TitleMenu") && MenuController::IsUIEnable(); })) << Screen();
        Tap("ScreenButton");
        ASSERT_TRUE(RunUntil(1800, [] {
            auto* controller = MenuController::Instance();
            return DB::User() && DB::User()->InitializeLoadCompleted && controller && controller->GetCurrentMenu()
                && controller->GetCurrentMenu()->Name() == "HomeMenu" && MenuController::IsUIEnable();
        })) << Screen();
    }
    template<typename T>
    T* Opened() const
    {
        auto* dialog = engine.FindFirstObjectOfType<T>();
        return dialog && dialog->IsOpened() && !dialog->IsClosing() ? dialog : nullptr;
    }
    void Tap(std::string const& name)
    {
        out.str("");
        driver.Execute("tap " + name);
        ASSERT_NE(out.str().find("tapped " + name), std::string::npos) << out.str();
    }
    // The control is on screen and takes a touch: no transition, nothing
    // (a connecting panel) over it.
    bool Touchable(std::string const& name)
    {
        if (!MenuController::IsUIEnable())
            return false;
        out.str("");
        driver.Execute("look");
        auto const line = out.str().find("button " + name + " ");
        return line != std::string::npos && out.str().compare(out.str().find(": ", line), 11, ": tappable\n") == 0
            && out.str().find("ConnectingPanel") == std::string::npos;
    }
    std::size_t Requests(std::string_view api)
    {
        auto const records = client.Server().Requests().Records();
        return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [api](auto const& record) { return record.api == api; }));
    }
};

TEST_F(RaidEndToEnd, JoiningFromHomeSendsOneEntryAndAnnouncesTheGroup)
{
    GoHome();
    Tap("MenuButtonRaid");
    ASSERT_TRUE(RunUntil(120, [this] { return Opened<Brenmar::Menu::RaidDescriptionDialog>(); })) << Screen();
    EXPECT_EQ(Opened<Brenmar::Menu::RaidDescriptionDialog>()->maxPage, 3) << "the catalogue's three pages";
    Tap("NextButton");
    Tap("NextButton");
    Tap("CloseButton");
    ASSERT_TRUE(RunUntil(120, [this] { return Opened<Brenmar::Menu::RaidEntryDialog>(); })) << Screen();
    EXPECT_EQ(Requests("RaidEntry"), 0u) << "nothing sent before the player confirms";
    Tap("ButtonOK");
    ASSERT_TRUE(RunUntil(300, [this] { return Opened<MessageDialog>(); })) << Screen();
    EXPECT_EQ(Requests("RaidEntry"), 1u);
    EXPECT_NE(Opened<MessageDialog>()->dialogData->Message.find("蒼の旅団 グループ"), std::string::npos) << Opened<MessageDialog>()->dialogData->Message;
}

TEST_F(RaidEndToEnd, PotionsPastWhatFillsBpStayWithThePlayer)
{
    GoHome();
    auto& profile = *DB::User()->UserInfo;
    // The client's BP is a point behind the server's: two may be chosen, one fills BP.
    client.Server().Players().Change(SeedPlayerId, [](boost::json::object& sections) { sections["user"].as_object()["rdst"] = 4; });
    profile.rdst = 3;
    auto const owned = DB::User()->GetItemCount(16);
    ASSERT_GE(owned, 2);
    Brenmar::Menu::RaidRecoveryStaminaDialog::OpenDialog();
    ASSERT_TRUE(RunUntil(120, [this] { return Opened<Brenmar::Menu::RaidRecoveryStaminaDialog>(); })) << Screen();
    Tap("ButtonNext");
    Tap("ButtonNext");
    Tap("ButtonItemUse");
    ASSERT_TRUE(RunUntil(300, [this] { return Opened<MessageDialog>(); })) << Screen();
    EXPECT_EQ(Opened<MessageDialog>()->dialogData->Message, Brenmar::Data::UserInfo::RaidStaminaOverflowText);
    EXPECT_EQ(Requests("RaidStRecovery"), 1u);
    EXPECT_EQ(profile.RaidStamina(), 5);
    EXPECT_EQ(DB::User()->GetItemCount(16), owned - 1) << "one used, one kept";
}

// The own boss through the raid's entry, as the reception will open it: help
// asked once, then a normal attack starts one quest that names the boss,
// spends 1 BP and enters the battle. (The harness's server clock stands
// while the frames run, so the client's BP gauge runs ahead of the
// server's: the normal attack keeps the two in step.)
TEST_F(RaidEndToEnd, TheOwnBossTakesHelpAndAnAttackIntoTheBattle)
{
    GoHome();
    auto* raid = dynamic_cast<Brenmar::Menu::RaidDestinations*>(&Brenmar::Menu::MenuDestinations::Current());
    ASSERT_NE(raid, nullptr) << "the first scene installs the raid's destinations";
    raid->OpenRaidBossMenu(90002, false, std::nullopt);
    auto const onBoss = [] {
        auto* controller = MenuController::Instance();
        return controller && controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == "RaidBossMenu" && MenuController::IsUIEnable();
    };
    ASSERT_TRUE(RunUntil(600, onBoss)) << Screen();
    EXPECT_EQ(Requests("RaidBossInfo"), 1u);
    Tap("HelpButton");
    ASSERT_TRUE(RunUntil(300, [this] { return Opened<MessageDialog>(); })) << Screen();
    EXPECT_EQ(Requests("RaidHelpRequest"), 1u);
    EXPECT_EQ(Opened<MessageDialog>()->dialogData->Message, "所属グループメンバーに\n救援依頼を行いました。\n");
    Tap("ButtonPositive");
    ASSERT_TRUE(RunUntil(120, [this] { return !Opened<MessageDialog>() && !engine.FindFirstObjectOfType<MessageDialog>(); })) << Screen();
    out.str("");
    driver.Execute("look");
    EXPECT_EQ(out.str().find("HelpButton"), std::string::npos) << "no help face is left: " << out.str();

    Tap("NormalAttackButton");
    ASSERT_TRUE(RunUntil(120, [this] { return Opened<Brenmar::Menu::RaidQuestInfoDialog>(); })) << Screen();
    EXPECT_EQ(Opened<Brenmar::Menu::RaidQuestInfoDialog>()->costText->GetText(), "消費BP: 1");
    Tap("ButtonOK");
    ASSERT_TRUE(RunUntil(900, [] { return Brenmar::SceneManagerUtil::IsLoaded("Battle"); })) << Screen();
    auto const records = client.Server().Requests().Records();
    auto const start = std::find_if(records.rbegin(), records.rend(), [](auto const& record) { return record.api == "QuestStart"; });
    ASSERT_NE(start, records.rend());
    EXPECT_EQ(start->result.value_or(-1), 0);
    auto const& data = start->data.as_object();
    EXPECT_EQ(data.at("rbid").to_number<std::int64_t>(), 90002);
    EXPECT_EQ(data.at("rdst").to_number<std::int64_t>(), 1);
    EXPECT_EQ(data.at("qid").to_number<std::int64_t>(), 112);
}

// A gold box opened once the fixture's own boss has escaped spawns a new
// one on the server: the result screen's back button plays the spawn
// effect and its announcement, and OK opens that boss's screen as the
// player's own boss, with the server's answer for it.
TEST_F(RaidEndToEnd, AGoldBoxSpawnsAnOwnBossThatItsScreenShows)
{
    GoHome();
    client.Server().Players().Change(SeedPlayerId, [](boost::json::object& sections) {
        sections["boxes"] = boost::json::array { boost::json::object { { "ttid", 50009 }, { "tid", 3 }, { "ot", "2000/01/01 00:00:00" }, { "dcid", 0 } } };
    });
    client.AdvanceClock(3600);
    Tap("ButtonTreasureBox");
    ASSERT_TRUE(RunUntil(600, [] {
        auto* controller = MenuController::Instance();
        return controller && controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == "TreasureBoxMenu";
    })) << Screen();
    ASSERT_TRUE(RunUntil(300, [this] { return Touchable("ButtonClose"); }))
        << "the first visit's help page: " << Screen();
    Tap("ButtonClose");
    ASSERT_TRUE(RunUntil(300, [this] { return Touchable("UnlockedButton"); }))
        << Screen();
    Tap("UnlockedButton");
    ASSERT_TRUE(RunUntil(900, [this] { return Touchable("BackButton"); }))
        << "the result screen's back button after the effect: " << Screen();
    auto const records = client.Server().Requests().Records();
    auto const open = std::find_if(records.rbegin(), records.rend(), [](auto const& record) { return record.api == "OpenBox"; });
    ASSERT_NE(open, records.rend());
    EXPECT_EQ(open->result.value_or(-1), 0);
    Tap("BackButton");
    ASSERT_TRUE(RunUntil(600, [this] { return Opened<Brenmar::Menu::RaidSpawnConfirmDialog>(); })) << "after the spawn effect: " << Screen();
    EXPECT_EQ(Opened<Brenmar::Menu::RaidSpawnConfirmDialog>()->textBossName->GetText(), "「雪原の魔狼」");
    Tap("ButtonOK");
    Brenmar::Menu::RaidBossMenu* boss = nullptr;
    ASSERT_TRUE(RunUntil(900, [&] {
        auto* controller = MenuController::Instance();
        boss = controller ? dynamic_cast<Brenmar::Menu::RaidBossMenu*>(controller->GetCurrentMenu()) : nullptr;
        return boss && MenuController::IsUIEnable();
    })) << Screen();
    EXPECT_EQ(boss->RaidBossUniqueId, 90006) << "the boss the box spawned";
    EXPECT_FALSE(boss->IsGroupRaid) << "the player's own boss";
    EXPECT_EQ(Requests("RaidBossInfo"), 1u);
    out.str("");
    driver.Execute("look");
    EXPECT_NE(out.str().find("BossHpText \"20000/20000\""), std::string::npos) << "the new boss at full HP: " << out.str();
}

}

// The raid's first steps over loopback, as the fixtures' returning player
// (in the live raid, not yet joined) meets them: joining from home sends one
// entry and announces the group; raid potions chosen past what fills BP are
// used only as far as BP needs, and the player is told; the own boss takes
// help and an attack; the server's clock moved on brings and takes bosses.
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
    // Its next point has only just started filling, so it stays 4 while the frames run.
    client.Server().Players().Change(SeedPlayerId, [](boost::json::object& sections) {
        auto& user = sections["user"].as_object();
        user["rdst"] = 4;
        user["rdst_sec"] = 1800;
        user.erase("rdst_from");
    });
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
// spends 1 BP and enters the battle.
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

// The server's clock moved on through the control door, as a script's
// `server clock` does: the reception first counts both bosses down; an hour
// later the group boss is there and the own boss has escaped, on the
// reception, on home's raid button and on the own boss's screen.
TEST_F(RaidEndToEnd, TheServersClockMovedOnBringsOneBossAndTakesTheOther)
{
    ASSERT_EQ(client.Post("RaidEntry", R"({"device_type":1,"ts":"1","id":601,"rdid":1})").value_or(boost::json::object {}).at("result"), 0);
    GoHome();
    auto const onScreen = [](char const* name) {
        return [name] {
            auto* controller = MenuController::Instance();
            return controller && controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == name && MenuController::IsUIEnable();
        };
    };
    Tap("MenuButtonRaid");
    ASSERT_TRUE(RunUntil(300, onScreen("RaidMainMenu"))) << Screen();
    auto screen = Screen();
    EXPECT_NE(screen.find("raid group boss: not usable, spawns in 09:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("raid own boss: usable, escapes in 59:"), std::string::npos) << screen;

    out.str("");
    driver.Execute("server clock {\"advance\":3600}");
    EXPECT_NE(out.str().find("server clock: done"), std::string::npos) << out.str();
    Tap("ButtonHome");
    ASSERT_TRUE(RunUntil(300, onScreen("HomeMenu"))) << Screen();
    screen = Screen();
    EXPECT_NE(screen.find("raid button: レイドボス"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("逃亡まで"), std::string::npos) << "no escape to count down: " << screen;
    Tap("MenuButtonRaid");
    ASSERT_TRUE(RunUntil(300, onScreen("RaidMainMenu"))) << Screen();
    screen = Screen();
    EXPECT_NE(screen.find("raid group boss: usable"), std::string::npos) << screen;
    EXPECT_NE(screen.find("raid own boss: none"), std::string::npos) << screen;

    auto* raid = dynamic_cast<Brenmar::Menu::RaidDestinations*>(&Brenmar::Menu::MenuDestinations::Current());
    ASSERT_NE(raid, nullptr);
    raid->OpenRaidBossMenu(90002, false, std::nullopt);
    ASSERT_TRUE(RunUntil(600, onScreen("RaidBossMenu"))) << Screen();
    screen = Screen();
    EXPECT_NE(screen.find("escaped"), std::string::npos) << screen;
}

}

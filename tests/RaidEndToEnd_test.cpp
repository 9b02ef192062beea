// The raid's first steps over loopback, as the fixtures' returning player
// (in the live raid, not yet joined) meets them: joining from home sends one
// entry and announces the group; raid potions chosen past what fills BP are
// used only as far as BP needs, and the player is told; the own boss takes
// help and an attack; the server's clock moved on brings and takes bosses.
#include "data/DB.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/SceneManagerUtil.h"
#include "foundation/StringExtensions.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "raid/RaidDestinations.h"
#include "battle/BattleManager.h"
#include "platform/ui/Slider.h"
#include "raid/boss/RaidBossDetailMenu.h"
#include "raid/boss/RaidBossMenu.h"
#include "screens/result/BattleRaidResultDialog.h"
#include "screens/result/BattleResultDialog.h"
#include "raid/boss/RaidQuestInfoDialog.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/box/TreasureBoxResultMenu.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "screens/parts/MenuDestinations.h"
#include "raid/entry/RaidEntryDialog.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/ranking/RaidRankingMenu.h"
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

// The help list and the history agree with the server after a fight and an
// escape: the fought help boss shows the chase face and enters the personal
// tab; past its escape a refresh shows it escaped, its countdown gone. (The
// battle itself is posted straight to the server: the battle has its own cases.)
TEST_F(RaidEndToEnd, AFoughtHelpBossChasesThenEscapesInTheLists)
{
    GoHome();
    int stamp = 900;
    auto const post = [&](char const* api, std::string const& fields) {
        auto answer = client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601,)" + fields + "}");
        return answer.value_or(boost::json::object());
    };
    auto const start = post("QuestStart", R"("qid":112,"m1":10001,"m2":0,"m3":0,"m4":0,"rbid":90005,"rdst":1)");
    ASSERT_EQ(start.at("result").to_number<std::int64_t>(), 0);
    auto const end = post("QuestEnd", R"("qid":112,"qtid":")" + std::string(start.at("qtid").as_string())
            + R"(","qrt":1,"gpoint":7000,"gitem":4,"kill":5,"knkill":1,"kill_list":[],"maxcb":40,"gsscnt":1,"chscnt":2,"cricnt":6,)"
              R"("crikill":10,"atkedcnt":3,"bdmg":3000)");
    ASSERT_EQ(end.at("result").to_number<std::int64_t>(), 0);

    auto const on = [](char const* name) {
        return [name] {
            auto* controller = MenuController::Instance();
            return controller && controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == name && MenuController::IsUIEnable();
        };
    };
    auto const line = [this](std::string const& start) {
        auto const screen = Screen();
        auto const at = screen.find(start);
        return at == std::string::npos ? std::string() : screen.substr(at, screen.find('\n', at) - at);
    };
    Brenmar::Menu::RaidDestinations::Current().OpenRaidHelpListMenu(1);
    ASSERT_TRUE(RunUntil(600, on("RaidHelpListMenu"))) << Screen();
    auto const fought = line("raid help row Normal_0:");
    EXPECT_NE(fought.find("蒼の剣士"), std::string::npos) << fought;
    EXPECT_NE(fought.find(", chase"), std::string::npos) << fought;
    EXPECT_NE(fought.find("HP 13000/20000"), std::string::npos) << fought;

    Tap("RaidHistoryListButton");
    ASSERT_TRUE(RunUntil(600, on("RaidHistoryListMenu"))) << Screen();
    Tap("IndividualTabButtonUnselect");
    ASSERT_TRUE(RunUntil(30, [&] { return !line("raid history row Normal_1:").empty(); })) << Screen();
    EXPECT_NE(line("raid history row Normal_1:").find("no date, 雪原の魔狼"), std::string::npos) << "the fought boss after the fixture's row: " << Screen();
    Tap("ButtonBack");
    ASSERT_TRUE(RunUntil(600, on("RaidHelpListMenu"))) << Screen();

    client.AdvanceClock(1800);
    ASSERT_TRUE(RunUntil(400, [&] { return line("raid help list:").find("refresh usable") != std::string::npos; })) << Screen();
    Tap("UpdateButton");
    ASSERT_TRUE(RunUntil(300, [&] { return line("raid help row Normal_0:").find("escaped") != std::string::npos; })) << Screen();
    EXPECT_NE(line("raid help row Normal_0:").find("no countdown"), std::string::npos) << Screen();
    EXPECT_EQ(Requests("RaidHelpList"), 3u) << "the opening, the return and one refresh";
}

// The standings from the reception of a joined player: the fixture's rows
// with the players' names as written, the total RaidInfo tells, and while
// the results are tallied the lists say so.
TEST_F(RaidEndToEnd, TheReceptionsRankingShowsTheStandingsAndTheTally)
{
    client.Server().Players().Change(SeedPlayerId, [](boost::json::object& sections) {
        auto& raid = sections["raid"];
        if (!raid.is_object())
            raid = boost::json::object();
        raid.as_object()["entry"] = 1;
        raid.as_object()["gp"] = "蒼の旅団";
    });
    GoHome();
    auto const onScreen = [](char const* name) {
        return [name] {
            auto* controller = MenuController::Instance();
            return controller && controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == name && MenuController::IsUIEnable();
        };
    };
    Brenmar::Menu::RaidDestinations::Current().OpenRaidMainMenu();
    ASSERT_TRUE(RunUntil(600, onScreen("RaidMainMenu"))) << Screen();
    Tap("RankingButton");
    ASSERT_TRUE(RunUntil(600, onScreen("RaidRankingMenu"))) << Screen();
    EXPECT_EQ(Requests("RaidRankingList"), 1u);
    EXPECT_EQ(Requests("RaidRankingRewardList"), 1u);
    out.str("");
    driver.Execute("look");
    auto const live = out.str();
    EXPECT_NE(live.find("raid ranking personal: own 15位, 蒼の旅団 グループ, 12,000"), std::string::npos) << live;
    EXPECT_NE(live.find(StringExtensions::EscapeRichText("<color=red>蒼の剣士")), std::string::npos) << "the name as written: " << live;
    EXPECT_EQ(live.find("tallying"), std::string::npos) << live;

    ASSERT_TRUE(client.Control("raid", R"({"phase":3})"));
    auto* menu = dynamic_cast<Brenmar::Menu::RaidRankingMenu*>(MenuController::Instance()->GetCurrentMenu());
    ASSERT_NE(menu, nullptr);
    menu->OnRequestRaidRanking();
    ASSERT_TRUE(RunUntil(600, [&] { return Screen().find("  tallying") != std::string::npos; })) << Screen();
    EXPECT_EQ(Requests("RaidRankingRewardList"), 2u);
    auto const stored = Screen();
    EXPECT_NE(stored.find("raid ranking personal: own - 位, 蒼の旅団 グループ, 12,000"), std::string::npos) << stored;
    EXPECT_NE(stored.find("  tallying"), std::string::npos) << stored;
}

// After a fight on the own boss: the result, then the raid result with the
// server's figures part by part, back on the reloaded boss screen, and the
// boss detail agreeing with the server's next answer for the boss.
TEST_F(RaidEndToEnd, ARaidFightEndsInItsResultAndTheDetailAgreesWithTheServer)
{
    GoHome();
    Brenmar::Menu::RaidDestinations::Current().OpenRaidBossMenu(90002, false, std::nullopt);
    auto const on = [](char const* name) {
        return [name] {
            auto* controller = MenuController::Instance();
            return controller && controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == name && MenuController::IsUIEnable();
        };
    };
    ASSERT_TRUE(RunUntil(600, on("RaidBossMenu"))) << Screen();
    Tap("NormalAttackButton");
    ASSERT_TRUE(RunUntil(120, [this] { return Opened<Brenmar::Menu::RaidQuestInfoDialog>(); })) << Screen();
    Tap("ButtonOK");
    ASSERT_TRUE(RunUntil(900, [] { return Brenmar::Battle::BattleManager::IsStateInBattle(); })) << Screen();
    auto* log = Brenmar::Battle::BattleManager::QuestLog();
    ASSERT_TRUE(log);
    log->AddRaidBossDamage(5000);
    Brenmar::Battle::BattleManager::OnQuestEnd(Brenmar::Net::QuestEndType::Clear);

    ASSERT_TRUE(RunUntil(600, [this] { return Opened<Brenmar::Menu::BattleResultDialog>(); })) << Screen();
    auto* result = Opened<Brenmar::Menu::BattleResultDialog>();
    ASSERT_TRUE(RunUntil(900, [&] { return !result->IsAnimating(); })) << Screen();
    Tap("ButtonClose");
    ASSERT_TRUE(RunUntil(300, [this] { return Opened<Brenmar::Menu::BattleRaidResultDialog>(); })) << Screen();
    auto* raidResult = Opened<Brenmar::Menu::BattleRaidResultDialog>();
    EXPECT_FALSE(raidResult->goCloseButton->ActiveInHierarchy()) << "closable only once every part is shown";
    ASSERT_TRUE(RunUntil(900, [&] { return !raidResult->IsPlaying(); })) << Screen();
    // 5000 damage, a tenth of it as score, the group's 10 % on top, a tenth of that as points.
    EXPECT_EQ(raidResult->damageUIParts.textDamageCount->GetText(), "5,000");
    EXPECT_EQ(raidResult->earnScoreUIParts.textDamageScore->GetText(), "+500");
    EXPECT_EQ(raidResult->earnScoreUIParts.textBonusCount->GetText(), "10%");
    EXPECT_EQ(raidResult->earnScoreUIParts.textEarnScore->GetText(), "550");
    EXPECT_EQ(raidResult->earnPointUIParts.textCount->GetText(), "55");
    EXPECT_FALSE(raidResult->goInvalidBattle->ActiveInHierarchy());
    auto const gauge = raidResult->damageUIParts.sliderHp->Value();
    EXPECT_TRUE(gauge > 0.0f && gauge < 1.0f) << "the battle's boss gauge, neither empty nor full: " << gauge;
    auto const asked = Requests("RaidBossInfo");
    Tap("ButtonClose");

    ASSERT_TRUE(RunUntil(900, on("RaidBossMenu"))) << Screen();
    EXPECT_EQ(Requests("RaidBossInfo"), asked + 1) << "back from the battle the boss is loaded again";
    Tap("BossDetailButton");
    ASSERT_TRUE(RunUntil(600, on("RaidBossDetailMenu"))) << Screen();
    auto* detail = dynamic_cast<Brenmar::Menu::RaidBossDetailMenu*>(MenuController::Instance()->GetCurrentMenu());
    ASSERT_NE(detail, nullptr);
    auto const server = client.Post("RaidBossInfo", R"({"device_type":1,"ts":"987654","id":)" + std::to_string(SeedPlayerId) + R"(,"rbid":90002})");
    ASSERT_TRUE(server);
    auto const number = [&](char const* key) { return server->at(key).to_number<std::int64_t>(); };
    EXPECT_EQ(number("ttldmg"), 17000);
    EXPECT_EQ(detail->myRankText->GetText(), std::to_string(number("dmgrk")) + "位");
    EXPECT_EQ(detail->damageRanking_totalDamageText->GetText(), "総与ダメージ : 17,000");
    EXPECT_EQ(detail->bossHpText->GetText(), std::to_string(number("bhp")) + "/" + std::to_string(number("bmhp")));
    EXPECT_EQ(detail->damageRankingScrollController->source.Rows().size(), server->at("rnkls").as_array().size());
    Tap("RewardTabUnselect");
    EXPECT_EQ(detail->getScoreText->GetText(), "682") << "132 before and 550 from this fight";
    out.str("");
    driver.Execute("look");
    EXPECT_NE(out.str().find("raid boss detail: 雪原の魔狼"), std::string::npos) << out.str();
}

// A fight the boss escaped from meanwhile: the battle's message first, then
// the raid result with the invalid marker and its fifth part.
TEST_F(RaidEndToEnd, AFightTheBossEscapedFromShowsTheMessageThenTheInvalidResult)
{
    GoHome();
    Brenmar::Menu::RaidDestinations::Current().OpenRaidBossMenu(90002, false, std::nullopt);
    ASSERT_TRUE(RunUntil(600, [] {
        auto* controller = MenuController::Instance();
        return controller && controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == "RaidBossMenu" && MenuController::IsUIEnable();
    })) << Screen();
    Tap("NormalAttackButton");
    ASSERT_TRUE(RunUntil(120, [this] { return Opened<Brenmar::Menu::RaidQuestInfoDialog>(); })) << Screen();
    Tap("ButtonOK");
    ASSERT_TRUE(RunUntil(900, [] { return Brenmar::Battle::BattleManager::IsStateInBattle(); })) << Screen();
    // The own boss escapes an hour after it was first seen; the server marks it when the raid is next asked.
    client.AdvanceClock(3600);
    ASSERT_TRUE(client.Post("RaidInfo", R"({"device_type":1,"ts":"987654","id":)" + std::to_string(SeedPlayerId) + R"(,"rdid":1})"));
    Brenmar::Battle::BattleManager::QuestLog()->AddRaidBossDamage(5000);
    Brenmar::Battle::BattleManager::OnQuestEnd(Brenmar::Net::QuestEndType::Clear);
    ASSERT_TRUE(RunUntil(600, [this] { return Opened<Brenmar::Menu::BattleResultDialog>(); })) << Screen();
    auto* result = Opened<Brenmar::Menu::BattleResultDialog>();
    ASSERT_TRUE(RunUntil(900, [&] { return !result->IsAnimating(); })) << Screen();
    Tap("ButtonClose");
    ASSERT_TRUE(RunUntil(300, [this] { return Opened<MessageDialog>(); })) << Screen();
    EXPECT_NE(Opened<MessageDialog>()->dialogData->Message.find("このレイドボスの戦闘は既に終了しています。"), std::string::npos)
        << Opened<MessageDialog>()->dialogData->Message;
    EXPECT_FALSE(engine.FindFirstObjectOfType<Brenmar::Menu::BattleRaidResultDialog>()) << "the message first";
    Tap("ButtonPositive");
    ASSERT_TRUE(RunUntil(300, [this] { return Opened<Brenmar::Menu::BattleRaidResultDialog>(); })) << Screen();
    auto* raidResult = Opened<Brenmar::Menu::BattleRaidResultDialog>();
    EXPECT_TRUE(raidResult->goInvalidBattle->ActiveInHierarchy());
    EXPECT_EQ(raidResult->uiPartses.size(), 5u);
    ASSERT_TRUE(RunUntil(900, [&] { return !raidResult->IsPlaying(); })) << Screen();
    EXPECT_EQ(raidResult->damageUIParts.textDamageCount->GetText(), "5,000") << "the damage dealt, which the boss did not take";
    EXPECT_EQ(raidResult->earnPointUIParts.textCount->GetText(), "55") << "score and points still earned";
    Tap("ButtonClose");
    ASSERT_TRUE(RunUntil(600, [this] { return !engine.FindFirstObjectOfType<Brenmar::Menu::BattleRaidResultDialog>(); })) << Screen();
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
    // Home shows before its badge answer has redrawn the raid button.
    ASSERT_TRUE(RunUntil(300, [this] { return Screen().find("raid button: レイドボス") != std::string::npos; })) << Screen();
    screen = Screen();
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
    EXPECT_EQ(boss->RaidBossUniqueId, 90009) << "the boss the box spawned";
    EXPECT_FALSE(boss->IsGroupRaid) << "the player's own boss";
    EXPECT_EQ(Requests("RaidBossInfo"), 1u);
    out.str("");
    driver.Execute("look");
    EXPECT_NE(out.str().find("BossHpText \"20000/20000\""), std::string::npos) << "the new boss at full HP: " << out.str();
}

}

// The login as the player meets it: the real first scene (title, screen
// stack, dialogs, DB, the loaders, the road with its own libcurl transport)
// against the local server on a free loopback port. The server's request
// log is the witness of what was asked, and in which order.
#include "app/Driver.h"
#include "app/FirstScene.h"
#include "app/TransportGate.h"
#include "app/UiDriver.h"
#include "data/DB.h"
#include "data/LoginInfo.h"
#include "data/MasterDataLoader.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/ConnectingPanel.h"
#include "foundation/DataLoadCheck.h"
#include "foundation/SceneManagerUtil.h"
#include "net/APIManager.h"
#include "net/ApiData.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/engine/GameService.h"
#include "platform/http/CurlTransport.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/title/CreateUserDialog.h"
#include "server/ServerTestClient.h"
#include "tests/FirstSceneOverLoopback.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Brenmar::Data::DB;
using Brenmar::Menu::MenuController;
using Brenmar::Menu::MessageDialog;

std::string const Source = BRENMAR_SOURCE_DIR;

std::vector<std::string> const MasterOrder { "ChapterMst", "SectionMst", "WaveMst", "EnemyMst", "EnemyRankMst", "UnitMst", "UnitRankMst",
    "SkillMst", "SkillRankMst", "SpecialAbilityMst", "WardaneRankMst", "EnhanceMst", "RankMst", "EquipmentMst", "EquipmentRankMst", "ItemMst",
    "TreasureBoxMst", "TreasureDropMst", "ProductMst", "SalesMst", "MissionMst", "IconMst", "RewardMst", "PlayerRankMst", "RaidMst",
    "ChapterGroupMst", "CostumeMst", "VoiceMst" };
std::vector<std::string> const GameStartOrder { "UserInfo", "MissionList", "WardaneInfo", "UnitList", "ItemList", "DeckList", "EquipList",
    "SkillList", "TreasureBoxList", "IconList", "ShopList" };

// AppInfo, Login, the tables, the game-start requests: what one login asks, in order.
std::vector<std::string> LoginOrder()
{
    std::vector<std::string> order { "AppInfo", "Login" };
    order.insert(order.end(), MasterOrder.begin(), MasterOrder.end());
    order.insert(order.end(), GameStartOrder.begin(), GameStartOrder.end());
    return order;
}

class LoginEndToEnd : public Brenmar::Testing::FirstSceneOverLoopback {
protected:
    using FirstSceneOverLoopback::FirstSceneOverLoopback;

    bool TitleReady()
    {
        return RunUntil(120, [] { return Brenmar::SceneManagerUtil::IsLoaded("TitleMenu") && MenuController::IsUIEnable(); });
    }
    static bool PanelShown()
    {
        auto* controller = MenuController::Instance();
        auto* panel = controller ? controller->conectingPanel.Get() : nullptr;
        return panel && panel->canvasTouchBlock && panel->canvasTouchBlock->IsEnabled();
    }
    template<typename T>
    T* Shown() const
    {
        auto* dialog = engine.FindFirstObjectOfType<T>();
        return dialog && dialog->IsOpened() && !dialog->IsClosing() ? dialog : nullptr;
    }
    MessageDialog* ShownDialog() const { return Shown<MessageDialog>(); }
    static bool LoggedIn() { return DB::User() && DB::User()->InitializeLoadCompleted && !PanelShown(); }
    // The API names the server received since the last call.
    std::vector<std::string> Asked()
    {
        std::vector<std::string> names;
        for (auto const& record : client.Server().Requests().Records()) {
            if (!record.api.empty() && record.sequence > m_seen)
                names.push_back(record.api);
            m_seen = std::max(m_seen, record.sequence);
        }
        return names;
    }
    void Tap(std::string const& name)
    {
        out.str("");
        driver.Execute("tap " + name);
    }
    // The first run as the player goes through it: the title's tap, the
    // nickname typed, the terms accepted, OK, and the success message closed.
    void Register(std::string const& nickname)
    {
        Tap("ScreenButton");
        ASSERT_TRUE(RunUntil(60, [this] { return Shown<Brenmar::Menu::CreateUserDialog>() != nullptr; })) << Screen();
        Tap("InputUserName");
        driver.Execute("type " + nickname);
        Tap("ToggleAgreementTerms");
        Tap("ButtonOK");
        ASSERT_TRUE(RunUntil(300, [this] { return ShownDialog() != nullptr; })) << Screen();
        ASSERT_EQ(ShownDialog()->textMessage->GetText(), Brenmar::Menu::CreateUserDialog::CreatedText);
        Tap("ButtonPositive");
    }

private:
    std::int64_t m_seen = 0;
};

}

TEST_F(LoginEndToEnd, AFreshDeviceRegistersLogsInLogsOutAndLogsInAgainWithTheStoredId)
{
    ASSERT_TRUE(TitleReady()) << Screen();
    Register("ブレンマー");
    ASSERT_TRUE(RunUntil(900, LoggedIn)) << Screen();

    std::vector<std::string> firstRun { "AppInfo", "UserEntry" };
    auto const login = LoginOrder();
    firstRun.insert(firstRun.end(), login.begin(), login.end());
    EXPECT_EQ(Asked(), firstRun);
    auto const& preferences = engine.Services().GetOrCreate<platform::storage::PreferenceStore>();
    ASSERT_TRUE(preferences.HasKey(DB::UserIdKey));
    auto const storedId = preferences.GetString(DB::UserIdKey);
    EXPECT_NE(storedId, "1") << "a new account, not the seed";

    auto const& user = *DB::User();
    ASSERT_TRUE(user.UserInfo);
    EXPECT_EQ(user.UserInfo->NickName(), "ブレンマー") << "the server's record of the new account";
    ASSERT_TRUE(DB::GetLoginInfo());
    EXPECT_NE(DB::GetLoginInfo()->PlayerId(), 0u);
    EXPECT_FALSE(DB::UnitDatas().empty());
    EXPECT_FALSE(DB::VoiceDatas().empty());
    EXPECT_FALSE(user.UnitInfoList.empty());
    // A new player is new: none of the seed player's progress, boxes or mails.
    EXPECT_EQ(user.UserInfo->lv, 1);
    EXPECT_EQ(user.UserInfo->st, user.UserInfo->max_st) << "full stamina";
    EXPECT_EQ(user.UserInfo->tutorial, 0);
    ASSERT_EQ(user.UserInfo->quest_chapter.size(), 1u) << "the tutorial's entry alone";
    EXPECT_EQ(user.UserInfo->quest_chapter[0]->chid, 100);
    EXPECT_TRUE(user.TreasureBoxInfoList.empty());
    EXPECT_FALSE(user.FavoriteIconInfoList.empty());
    EXPECT_FALSE(user.ShopInfoList.empty());
    EXPECT_TRUE(MasterDataLoader::LoadCompleted());
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
    EXPECT_TRUE(Brenmar::Audio::ReceptionistVoicePlayer::LoginFlg());
    EXPECT_TRUE(RunUntil(600, [] { return MenuController::IsUIEnable(); })) << "input unlocked once the connecting screen has sent the player on" << Screen();
    EXPECT_FALSE(MenuController::Instance()->conectingPanel->goProgress->ActiveInHierarchy()) << "the bar went with the panel";

    // The same load with its progress shown: a bar of ten steps for eleven requests, full at the end.
    MenuController::ShowConnectingPanel();
    auto reloaded = std::make_shared<Brenmar::Data::User>();
    DB::Instance()->StartRoutine(reloaded->LoadGameStartAPIs({}, {}, true));
    ASSERT_TRUE(RunUntil(300, [&] { return reloaded->InitializeLoadCompleted; }));
    auto const& bar = *MenuController::Instance()->conectingPanel->sliderProgress;
    EXPECT_EQ(bar.MaxValue(), 10.0f);
    EXPECT_EQ(bar.Value(), 10.0f);
    EXPECT_EQ(Asked(), GameStartOrder);
    MenuController::HideProgress();
    MenuController::HideConnectingPanel();

    DB::OnUserLogout();
    ASSERT_TRUE(TitleReady()) << Screen();
    EXPECT_FALSE(DB::User());
    EXPECT_FALSE(DB::LoginInfo());
    EXPECT_TRUE(DB::UnitDatas().empty());
    EXPECT_FALSE(MasterDataLoader::LoadCompleted());
    EXPECT_NE(Screen().find("text TextUserId \"ID:" + storedId + "\""), std::string::npos) << "the title shows the new account";

    Tap("ScreenButton");
    ASSERT_TRUE(RunUntil(900, LoggedIn)) << Screen();
    EXPECT_EQ(Asked(), login) << "the stored id logs in without registering again";
    EXPECT_EQ(preferences.GetString(DB::UserIdKey), storedId);
}

namespace {

struct StepFault {
    char const* name;
    // The fault as the server's control door takes it (the api is added).
    char const* fault;
    // Seconds per frame: a delay past the deadline runs the clock in whole seconds.
    float frameSeconds;
    // How long a frame waits for an answer: not for one the server holds back.
    std::chrono::milliseconds gate;
    // What the dialog must contain.
    char const* text;
    // The server logs a held request only once it answers it: after the client gave up.
    bool failedOneLogged = true;
};

void PrintTo(StepFault const& c, std::ostream* os) { *os << c.name; }

constexpr auto Answered = app::TransportGate::DefaultBound;

int ApiNumber(std::string_view name)
{
    for (auto const& row : Brenmar::Net::ApiData::MasterDataBases()) {
        if (row.ApiUrl() == name)
            return row.ApiId();
    }
    return -1;
}

class LoginFaults : public LoginEndToEnd, public ::testing::WithParamInterface<std::tuple<char const*, StepFault>> { };

}

// Every server fault at every step: the login stops there and asks nothing
// more, the standard dialog names the failed API, the panel is gone and
// input unlocked; closing the dialog leaves the player logged out on the title.
TEST_P(LoginFaults, EndOnTheTitleWithTheDialogPanelHiddenAndInputUnlocked)
{
    auto const* api = std::get<0>(GetParam());
    auto const& c = std::get<1>(GetParam());
    ASSERT_TRUE(TitleReady()) << Screen();
    engine.Services().GetOrCreate<platform::storage::PreferenceStore>().SetString(DB::UserIdKey, "1");
    auto fault = std::string(c.fault);
    fault.insert(1, std::string("\"api\":\"") + api + "\",");
    auto added = client.Control("fault", fault);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;

    Tap("ScreenButton");
    ASSERT_TRUE(RunUntil(900, [this] { return ShownDialog() != nullptr; }, c.frameSeconds, c.gate)) << Screen();
    auto const order = LoginOrder();
    auto const stop = std::find(order.begin(), order.end(), api);
    ASSERT_NE(stop, order.end());
    auto asked = Asked();
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end()); // retries of the failed request
    EXPECT_EQ(asked, std::vector<std::string>(order.begin(), c.failedOneLogged ? stop + 1 : stop));

    auto const& text = ShownDialog()->textMessage->GetText();
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    auto const number = std::to_string(ApiNumber(api));
    EXPECT_NE(text.find("[" + number + "-"), std::string::npos) << text;
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(MenuController::IsUIEnable());
    EXPECT_FALSE(DB::User() && DB::User()->InitializeLoadCompleted);

    Tap("ButtonPositive");
    ASSERT_TRUE(RunUntil(60, [this] { return engine.FindFirstObjectOfType<MessageDialog>() == nullptr; })) << Screen();
    // Back from the connecting screen to a title that takes taps.
    EXPECT_TRUE(TitleReady()) << Screen();
    EXPECT_FALSE(DB::LoginInfo());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Asked().empty()) << "nothing more is asked";
}

INSTANTIATE_TEST_SUITE_P(Steps, LoginFaults,
    ::testing::Combine(::testing::Values("AppInfo", "Login", "ChapterMst", "SpecialAbilityMst", "VoiceMst", "UserInfo", "ShopList"),
        ::testing::Values(StepFault { "result", R"({"kind":"result","value":2,"times":-1})", 1.0f / 30.0f, Answered, "パラメータ不正エラーです。" },
            StepFault { "status", R"({"kind":"status","value":500,"times":-1})", 0.5f, Answered, "通信結果の情報がありません。" },
            StepFault { "broken", R"({"kind":"broken","times":-1})", 1.0f / 30.0f, Answered, "通信結果の情報がありません。" },
            StepFault { "drop", R"({"kind":"drop","times":-1})", 0.5f, Answered, "通信結果の情報がありません。" },
            StepFault { "delay", R"({"kind":"delay","value":70000,"times":-1})", 1.0f, std::chrono::milliseconds(10), "通信結果の情報がありません。", false },
            StepFault { "maintenance", R"({"kind":"maintenance","times":-1})", 1.0f / 30.0f, Answered, "メンテナンス" })),
    [](auto const& info) { return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

// A catalogue that cannot be reached: the login stops after its login
// record with the standard message instead of waiting behind the panel.
TEST_F(LoginEndToEnd, AnUnreachableCatalogueEndsTheLoginWithTheStandardMessage)
{
    platform::engine::GameService<platform::assets::RemoteCatalogue>(engine).SetBaseUrl("http://127.0.0.1:1/catalogue");
    ASSERT_TRUE(TitleReady()) << Screen();
    engine.Services().GetOrCreate<platform::storage::PreferenceStore>().SetString(DB::UserIdKey, "1");
    Tap("ScreenButton");
    ASSERT_TRUE(RunUntil(900, [this] { return ShownDialog() != nullptr; }, 0.5f)) << Screen();
    EXPECT_EQ(Asked(), (std::vector<std::string> { "AppInfo", "Login" }));
    EXPECT_NE(ShownDialog()->textMessage->GetText().find("通信結果の情報がありません。"), std::string::npos);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(MenuController::IsUIEnable());
    Tap("ButtonPositive");
    ASSERT_TRUE(RunUntil(60, [this] { return engine.FindFirstObjectOfType<MessageDialog>() == nullptr; })) << Screen();
    EXPECT_FALSE(DB::LoginInfo()) << "the player is logged out again";
}

namespace {

namespace fs = std::filesystem;

// The fixture world with one text of one file replaced, in a folder of its own.
struct BadWorld {
    char const* name;
    char const* file;
    char const* from;
    char const* to;
};

void PrintTo(BadWorld const& c, std::ostream* os) { *os << c.name; }

std::string Spoiled(BadWorld const& bad)
{
    fs::path const folder = fs::path(::testing::TempDir()) / ("brenmar_bad_world_" + std::string(bad.name) + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(fs::path(Source) / "server" / "fixtures", folder, fs::copy_options::recursive);
    fs::path const file = folder / bad.file;
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto const at = text.find(bad.from);
    if (at != std::string::npos)
        text.replace(at, std::string_view(bad.from).size(), bad.to);
    std::ofstream(file) << text;
    return folder.string();
}

class LoginBadData : public LoginEndToEnd, public ::testing::WithParamInterface<BadWorld> {
protected:
    LoginBadData()
        : LoginEndToEnd(Spoiled(GetParam()))
    {
    }
    ~LoginBadData() override { fs::remove_all(fs::path(::testing::TempDir()) / ("brenmar_bad_world_" + std::string(GetParam().name) + "_" + std::to_string(::getpid()))); }
};

}

// Data the client cannot use: the login completes its requests, the data
// error shows, and its closing logs the player out on the title; never a
// half-logged-in title.
TEST_P(LoginBadData, EndsInTheDataErrorAndALogout)
{
    ASSERT_TRUE(TitleReady()) << Screen();
    engine.Services().GetOrCreate<platform::storage::PreferenceStore>().SetString(DB::UserIdKey, "1");
    Tap("ScreenButton");
    ASSERT_TRUE(RunUntil(900, [this] { return ShownDialog() != nullptr; })) << Screen();
    EXPECT_EQ(ShownDialog()->textMessage->GetText(), "データ不正エラーです。\n一度ログアウトします。");
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(DB::User()) << "the records are there until the logout";

    Tap("ButtonPositive");
    ASSERT_TRUE(RunUntil(60, [this] { return engine.FindFirstObjectOfType<MessageDialog>() == nullptr; })) << Screen();
    EXPECT_FALSE(DB::LoginInfo());
    EXPECT_FALSE(DB::User());
    EXPECT_TRUE(TitleReady()) << Screen();
}

INSTANTIATE_TEST_SUITE_P(Worlds, LoginBadData,
    ::testing::Values(BadWorld { "master_table_that_does_not_read", "master/RankMst.json", "\"rank_id\": 1,", "\"rank_id\": \"one\"," },
        BadWorld { "game_start_naming_an_unknown_master", "player/UnitList.json", "\"uid\": 1001,", "\"uid\": 999999," }),
    [](auto const& info) { return std::string(info.param.name); });

#include "app/FirstScene.h"

#include "battle/BattleResultDialogs.h"
#include "data/master/CostumeData.h"
#include "data/DB.h"
#include "data/LoginState.h"
#include "data/MasterSprites.h"
#include "data/master/PlayerHoldings.h"
#include "data/master/RewardContentScreens.h"
#include "data/player/TreasureBoxResultLink.h"
#include "foundation/audio/VoicePlayback.h"
#include "data/player/DeckInfo.h"
#include "data/player/User.h"
#include "foundation/BattleDebugLog.h"
#include "foundation/BattleManagerState.h"
#include "foundation/EditorAssets.h"
#include "foundation/RecordJson.h"
#include "foundation/StartUpMenus.h"
#include "net/DataStoreLink.h"
#include "net/ErrorDialogHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Text.h"
#include "ui/MenuController.h"
#include "ui/MenuHeaderFooter.h"
#include "data/BattleSceneExit.h"
#include "data/HeaderRefresh.h"
#include "screens/connecting/AppliStorePromptDialog.h"
#include "screens/other/EditFavoriteIconDialog.h"
#include "screens/edit/EditWardaneMenu.h"
#include "screens/other/OtherMenu.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/FooterBadgeSource.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/picturebook/PictureBookModel.h"
#include "foundation/ResourceLoader.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "screens/result/BattlePauseSource.h"
#include "screens/presents/MailBoxDialog.h"
#include "screens/missions/MissionMenu.h"
#include "screens/title/TitleMenu.h"
#include "ui/RecyclePointSource.h"
#include "ui/UserRankSource.h"
// The raid room's entries.
#include "raid/RaidDestinations.h"
#include "raid/entry/RaidEntryDialog.h"
#include "screens/home/RaidHomeButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace app {
namespace {

using Brenmar::DateTime;
using Brenmar::Data::DB;

class ReloginAt : public Brenmar::Data::LoginState {
public:
    explicit ReloginAt(DateTime moment)
        : m_moment(moment)
    {
    }
    DateTime LoginDateTime() const override { return {}; }
    float StartupTime() const override { return 0.0f; }
    bool IsRequiredReloginDateTime(DateTime serverTime) const override { return serverTime > m_moment; }
    std::uint32_t PlayerId() const override { return 601; }

private:
    DateTime m_moment;
};

// The real first scene, registered and loaded as a session does.
struct FirstSceneTest : ::testing::Test {
    FirstSceneTest() { engine.Log().SetEcho(false); }
    void Load()
    {
        engine.LoadScene(FirstScene::Name, platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes);
        platform::engine::StepFrames(engine, 3);
    }

    platform::engine::Engine engine;
    bool registered = (FirstScene::Register(engine), true);
    Brenmar::ErrorDialogHost& dialogs = *engine.Services().Get<Brenmar::ErrorDialogHost>();
    Brenmar::Net::DataStoreLink& store = *engine.Services().Get<Brenmar::Net::DataStoreLink>();
};

// Each interface a lower room declares for a higher one to implement, and
// whether what the running client has installed is more than its plain form.
struct Seam {
    char const* name;
    std::function<void const*(platform::engine::Engine&)> installed;
    std::type_info const& plain;
};

template<typename T>
Seam SeamOf(char const* name)
{
    return { name, [](platform::engine::Engine& engine) -> void const* {
                auto* found = engine.Services().Get<T>();
                return found ? &typeid(*found) : nullptr;
            },
        typeid(T) };
}

TEST_F(FirstSceneTest, EverySeamIsWiredExceptThoseWhosePartsAreNotBuilt)
{
    Load();
    std::vector<Seam> const seams {
        SeamOf<Brenmar::ErrorDialogHost>("ErrorDialogHost"),
        SeamOf<Brenmar::Net::DataStoreLink>("DataStoreLink"),
        SeamOf<Brenmar::Data::MasterSprites>("MasterSprites"),
        SeamOf<Brenmar::Data::PlayerHoldings>("PlayerHoldings"),
        SeamOf<Brenmar::StartUpMenus>("StartUpMenus"),
        SeamOf<Brenmar::EditorAssets>("EditorAssets"),
        SeamOf<Brenmar::Audio::VoicePlayback>("VoicePlayback"),
        SeamOf<Brenmar::Data::RewardContentScreens>("RewardContentScreens"),
        SeamOf<Brenmar::Data::TreasureBoxResultLink>("TreasureBoxResultLink"),
        SeamOf<Brenmar::Menu::RecyclePointSource>("RecyclePointSource"),
        SeamOf<Brenmar::Menu::UserRankSource>("UserRankSource"),
        SeamOf<Brenmar::Menu::MenuHeaderFooter>("MenuHeaderFooter"),
        SeamOf<Brenmar::Data::HeaderRefresh>("HeaderRefresh"),
        SeamOf<Brenmar::Menu::BattleSceneEntry>("BattleSceneEntry"),
        SeamOf<Brenmar::Data::BattleSceneExit>("BattleSceneExit"),
        SeamOf<Brenmar::Menu::MenuDestinations>("MenuDestinations"),
        SeamOf<Brenmar::Menu::FooterBadgeSource>("FooterBadgeSource"),
        SeamOf<Brenmar::BattleDebugLog>("BattleDebugLog"),
        SeamOf<Brenmar::BattleManagerState>("BattleManagerState"),
        SeamOf<Brenmar::Menu::BackupCodeInput>("BackupCodeInput"),
        SeamOf<Brenmar::Menu::BattlePauseSource>("BattlePauseSource"),
        // The battle's own dialogs, installed with its scene.
        SeamOf<Brenmar::Battle::BattleResultDialogs>("BattleResultDialogs"),
        // Home's raid button face, drawn by the raid room.
        SeamOf<Brenmar::Menu::RaidHomeButton>("RaidHomeButton"),
    };
    // Their implementations come with the screens and the battle; strike a
    // name off as its part lands.
    std::vector<std::string> const notBuiltYet {};
    for (auto const& seam : seams) {
        bool const waits = std::find(notBuiltYet.begin(), notBuiltYet.end(), seam.name) != notBuiltYet.end();
        auto const* installed = static_cast<std::type_info const*>(seam.installed(engine));
        bool const wired = installed && *installed != seam.plain;
        EXPECT_EQ(wired, !waits) << seam.name << (waits ? " is listed as not built, but is wired: strike it off the list" : " is not wired");
    }
}

// The enemy models' roots report their picture-book values to the detail
// screen: the running client reads them from the models' templates.
TEST_F(FirstSceneTest, TheEnemyModelsCarryTheirPictureBookValues)
{
    Load();
    auto model = Brenmar::ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(Brenmar::AssetType::Model, "Model_Enemy_4001");
    ASSERT_NE(model, nullptr);
    auto* root = model->Instantiate(engine, nullptr);
    ASSERT_NE(root, nullptr);
    auto const* values = root->GetComponent<Brenmar::Menu::PictureBookModel>();
    ASSERT_NE(values, nullptr) << "the model's root has no picture-book values";
    EXPECT_EQ(values->PictureBookDisplayScale(), 1.2f);
    EXPECT_FALSE(engine.Log().Contains("no reader for component type"));
}

// With no screen stack loaded nothing can be shown: the message is logged
// and the closing action still runs, so a return to the title is not lost.
TEST_F(FirstSceneTest, WithoutAScreenStackTheMessageIsLoggedAndItsClosingRunsAtOnce)
{
    int closed = 0;
    dialogs.OpenMessageDialog("通信エラーです。", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(engine.Log().Contains("message not shown: 通信エラーです。"));
    EXPECT_FALSE(dialogs.IsTitleMenuLoaded());
    dialogs.ForceHideConnectingPanel(); // nothing to hide, and no crash

    dialogs.OpenStorePromptDialog("新しいバージョンがあります。");
    EXPECT_TRUE(engine.Log().Contains("store prompt not shown: 新しいバージョンがあります。"));
}

// The road's version check reaches the real store prompt, which stays.
TEST_F(FirstSceneTest, TheRoadsStorePromptOpensTheDialog)
{
    Load();
    dialogs.OpenStorePromptDialog("新しいバージョンがあります。\nストアから更新を行ってください。");
    auto prompt = [this] { return engine.FindFirstObjectOfType<Brenmar::Menu::AppliStorePromptDialog>(); };
    ASSERT_TRUE(platform::engine::RunUntil(engine, 60, [&] { return prompt() && prompt()->IsOpened(); }));
    EXPECT_EQ(prompt()->textMessage->GetText(), "新しいバージョンがあります。\nストアから更新を行ってください。");
    dialogs.ForceHideConnectingPanel();
    Brenmar::Menu::MenuController::Instance()->OnForceCloseDialogs();
    platform::engine::StepFrames(engine, 30);
    ASSERT_TRUE(prompt());
    EXPECT_FALSE(prompt()->IsClosing());
}

// The home screen's Mail button reaches the real present box, and its
// closing reaches home's handler; the reward icon's template is there for
// the rows that show it.
TEST_F(FirstSceneTest, TheMailDestinationOpensThePresentBox)
{
    Load();
    EXPECT_TRUE(engine.IsTemplateRegistered("ReceiveResultIcon"));
    int closed = 0;
    Brenmar::Menu::MenuDestinations::Current().OpenMailBoxDialog([&] { ++closed; });
    auto box = [this] { return engine.FindFirstObjectOfType<Brenmar::Menu::MailBoxDialog>(); };
    ASSERT_TRUE(platform::engine::RunUntil(engine, 60, [&] { return box() && box()->IsOpened(); }));
    EXPECT_EQ(closed, 0);
    box()->Close();
    ASSERT_TRUE(platform::engine::RunUntil(engine, 60, [&] { return !box(); }));
    EXPECT_EQ(closed, 1);
}

// The header's "Other" and icon entries reach the player's own settings.
TEST_F(FirstSceneTest, TheHeadersOtherAndIconEntriesOpenTheSettings)
{
    Load();
    // Once the title is up.
    ASSERT_TRUE(platform::engine::RunUntil(engine, 300, [] { return Brenmar::Menu::MenuController::IsUIEnable(); }));
    auto& destinations = Brenmar::Menu::MenuDestinations::Current();
    destinations.OpenOtherMenu();
    ASSERT_TRUE(platform::engine::RunUntil(engine, 120, [&] {
        auto* controller = Brenmar::Menu::MenuController::Instance();
        auto* menu = controller ? controller->GetCurrentMenu() : nullptr;
        return menu && menu->Name() == Brenmar::Menu::OtherMenu::ClassName;
    })) << "the other menu did not open";
    destinations.OpenEditFavoriteIconDialog();
    auto chooser = [this] { return engine.FindFirstObjectOfType<Brenmar::Menu::EditFavoriteIconDialog>(); };
    ASSERT_TRUE(platform::engine::RunUntil(engine, 60, [&] { return chooser() && chooser()->IsOpened(); })) << "the chooser did not open";
    EXPECT_FALSE(chooser()->waitOnCloseCompleted) << "the header does not wait for it";
}

// The footer's hero entry opens the hero status screen, its tab bar made.
TEST_F(FirstSceneTest, TheHeroEntryOpensTheStatusScreen)
{
    Load();
    ASSERT_TRUE(platform::engine::RunUntil(engine, 300, [] { return Brenmar::Menu::MenuController::IsUIEnable(); }));
    EXPECT_TRUE(engine.IsTemplateRegistered("EditWardaneController"));
    Brenmar::Menu::MenuDestinations::Current().OpenEditWardaneMenu();
    ASSERT_TRUE(platform::engine::RunUntil(engine, 120, [&] {
        auto* controller = Brenmar::Menu::MenuController::Instance();
        auto* menu = controller ? controller->GetCurrentMenu() : nullptr;
        return menu && menu->Name() == Brenmar::Menu::EditWardaneMenu::ClassName;
    })) << "the hero status screen did not open";
    EXPECT_FALSE(engine.Log().Contains("not in this build"));
}

// Home's "Mission" entry reaches the missions screen, and its rows' template is there.
TEST_F(FirstSceneTest, TheMissionDestinationOpensTheMissionsScreen)
{
    Load();
    ASSERT_TRUE(platform::engine::RunUntil(engine, 300, [] { return Brenmar::Menu::MenuController::IsUIEnable(); }));
    EXPECT_TRUE(engine.IsTemplateRegistered("MissionPanel"));
    Brenmar::Menu::MenuDestinations::Current().OpenMissionMenu();
    ASSERT_TRUE(platform::engine::RunUntil(engine, 120, [&] {
        auto* controller = Brenmar::Menu::MenuController::Instance();
        auto* menu = controller ? controller->GetCurrentMenu() : nullptr;
        return menu && menu->Name() == Brenmar::Menu::MissionMenu::ClassName;
    })) << "the missions screen did not open";
}

TEST_F(FirstSceneTest, TheStoreAnswersFromDB)
{
    EXPECT_EQ(store.UserId(), "");
    auto& db = engine.CreateObject("DB").AddComponent<DB>();
    DB::UpdateUserId("1234");
    EXPECT_EQ(store.UserId(), "1234");

    EXPECT_TRUE(store.ValidationMasterVersion("7")) << "no version held before login";
    db.masterVersion = "7";
    db.assetVersion = "3";
    EXPECT_TRUE(store.ValidationMasterVersion("7"));
    EXPECT_FALSE(store.ValidationMasterVersion("8"));
    EXPECT_FALSE(store.ValidationAssetVersion("4"));
    EXPECT_TRUE(store.ValidationAppVersion("1.0.23", "1.0.24"));
    EXPECT_FALSE(store.ValidationAppVersion("1.0.23", "1.0.25"));

    auto const moment = DateTime::FromTicks(639338760000000000);
    EXPECT_FALSE(store.IsRelogin(moment)) << "nobody logged in";
    db.loginInfo = std::make_shared<ReloginAt>(moment);
    EXPECT_FALSE(store.IsRelogin(moment));
    EXPECT_TRUE(store.IsRelogin(DateTime::FromTicks(639338760000000001)));

    EXPECT_EQ(store.PlayerId(), 601u) << "the login record's player";
    EXPECT_FALSE(store.CurrentDeckMembers()) << "no player records";
    db.user = std::make_shared<Brenmar::Data::User>();
    auto deck = std::make_shared<Brenmar::Data::DeckInfo>();
    deck->m1 = 10001;
    deck->m3 = 10003;
    db.user->DeckInfos = { deck };
    EXPECT_EQ(store.CurrentDeckMembers(), (std::array<std::int64_t, 4> { 10001, 0, 10003, 0 }));
    db.loginInfo.reset();
    EXPECT_EQ(store.PlayerId(), 0u) << "nobody logged in";

    // Every logout counts, whoever asks for it: callbacks of the session before are dropped.
    EXPECT_EQ(store.LogoutCount(), 0u);
    DB::OnUserLogout();
    store.OnUserLogout();
    EXPECT_EQ(store.LogoutCount(), 2u);
}

// A master record's icon comes from the application package through the
// loader; its portrait and rigform are asked of the loader too, which answers
// the defaults when the remote content cannot be reached (no catalogue here).
TEST_F(FirstSceneTest, MasterRecordsLoadTheirAssetsThroughTheLoader)
{
    Load();
    auto costume = Brenmar::Json::ReadText<Brenmar::Data::CostumeData>(
        R"({"cosid":1,"sort":1,"icon":"Costume_Icon_1","pt_icon":"Costume_Portrait_1","sp_asset":"Costume_Rigform_1"})");
    auto icon = costume.GetIcon(nullptr, false);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name, "Costume_Icon_1");
    costume.icon = "Costume_Icon_9";
    EXPECT_EQ(costume.GetIcon(nullptr, false), nullptr) << "an id the package lacks gives the default";

    auto& owner = engine.CreateObject("Owner").AddComponent<platform::engine::Component>();
    int answers = 0;
    costume.GetPortraitIconAsync(&owner, [&](Brenmar::Data::SpriteRef) { ++answers; }, nullptr, false);
    costume.GetRigformAsync(&owner, [&](Brenmar::Data::ModelRef) { ++answers; }, nullptr);
    EXPECT_TRUE(platform::engine::RunUntil(engine, 120, [&] { return answers == 2; })) << "both requests are answered";
}

// The home screen's ranking entry opens the ranking screen the first scene
// registered; without a login its request fails at once and the screen
// still opens.
TEST_F(FirstSceneTest, HomesRankingEntryOpensTheRankingScreen)
{
    Load();
    ASSERT_TRUE(engine.IsSceneRegistered("RankingMenu"));
    auto* controller = Brenmar::Menu::MenuController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(platform::engine::RunUntil(engine, 300, [&] { return controller->GetCurrentMenu() && Brenmar::Menu::MenuController::IsUIEnable(); }))
        << "the title is up";
    Brenmar::Menu::MenuDestinations::Current().OpenRankingMenu();
    EXPECT_TRUE(platform::engine::RunUntil(engine, 300, [&] {
        return controller->GetCurrentMenu() && controller->GetCurrentMenu()->Name() == "RankingMenu";
    })) << "the ranking screen is pushed";
}
// The raid's entries are the installed destinations (over the home family's,
// whose entries they keep), and the entry dialog they open is registered.
TEST_F(FirstSceneTest, TheRaidsEntriesOpenTheRaidsDialogs)
{
    Load();
    auto& destinations = Brenmar::Menu::MenuDestinations::Current();
    EXPECT_NE(dynamic_cast<Brenmar::Menu::RaidDestinations*>(&destinations), nullptr) << typeid(destinations).name();
    ASSERT_TRUE(engine.IsSceneRegistered("RaidDescriptionDialog"));
    ASSERT_TRUE(engine.IsSceneRegistered("RaidEntryDialog"));
    // The reception and its result dialog, which OpenRaidMainMenu pushes.
    EXPECT_TRUE(engine.IsSceneRegistered("RaidMainMenu"));
    EXPECT_TRUE(engine.IsSceneRegistered("RaidRankingRewardDialog"));
    auto* controller = Brenmar::Menu::MenuController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(platform::engine::RunUntil(engine, 300, [&] { return controller->GetCurrentMenu() && Brenmar::Menu::MenuController::IsUIEnable(); }))
        << "the title is up";
    destinations.OpenRaidEntryDialog(1, {});
    EXPECT_TRUE(platform::engine::RunUntil(engine, 300, [&] { return !engine.FindObjectsOfType<Brenmar::Menu::RaidEntryDialog>().empty(); }))
        << "the entry dialog opens, not the plain form's warning";
}
}
}

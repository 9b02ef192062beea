#include "app/FirstScene.h"

#include "app/DBDataStoreLink.h"
#include "app/LoaderMasterSprites.h"
#include "app/MenuErrorDialogHost.h"
#include "app/MenuStartUp.h"
#include "battle/BattleScene.h"
#include "data/DB.h"
#include "data/MasterDataLoader.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/DBPlayerHoldings.h"
#include "data/player/DBRecyclePointSource.h"
#include "data/player/DBUserRankSource.h"
#include "foundation/App.h"
#include "foundation/ResourceLoader.h"
#include "foundation/audio/AudioManager.h"
#include "net/APIManager.h"
#include "net/ApiResultErrorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "raid/RaidScreens.h"
#include "screens/connecting/AppliStorePromptDialog.h"
#include "screens/connecting/ConnectingMenu.h"
#include "screens/edit/EditScreens.h"
#include "screens/home/HomeScreens.h"
#include "screens/presents/PresentScreens.h"
#include "screens/missions/MissionScreens.h"
#include "screens/opening/OpeningMenu.h"
#include "screens/other/OtherScreens.h"
#include "screens/parts/MenuBarsLayout.h"
#include "screens/parts/ScreenParts.h"
#include "screens/picturebook/PictureBookScreens.h"
#include "screens/ranking/RankingScreens.h"
#include "screens/result/ResultScreens.h"
#include "screens/title/CreateUserDialog.h"
#include "screens/title/TitleMenu.h"
#include "screens/transfer/TransferScreens.h"
#include "ui/MenuController.h"
#include "ui/MenuControllerLayout.h"

namespace app {

void FirstScene::Register(platform::engine::Engine& engine)
{
    // The screens and dialogs this build has, and App's way to the title.
    Brenmar::Menu::TitleMenu::RegisterScene(engine);
    Brenmar::Menu::CreateUserDialog::RegisterScene(engine);
    Brenmar::Menu::MenuControllerLayout::RegisterDialogScenes(engine);
    Brenmar::Menu::ConnectingMenu::RegisterScene(engine);
    Brenmar::Menu::AppliStorePromptDialog::RegisterScene(engine);
    Brenmar::Menu::OpeningMenu::RegisterScene(engine);
    auto& services = engine.Services();
    services.Emplace<Brenmar::StartUpMenus, MenuStartUp>();
    // The road's ways up into the framework's dialogs and into DB.
    services.Emplace<Brenmar::ErrorDialogHost, MenuErrorDialogHost>();
    services.Emplace<Brenmar::Net::DataStoreLink, DBDataStoreLink>();
    services.Emplace<Brenmar::Data::MasterSprites, LoaderMasterSprites>();
    // The master records read the logged-in player through DB.User.
    services.Emplace<Brenmar::Data::PlayerHoldings, Brenmar::Data::DBPlayerHoldings>();
    // The framework's dialogs read the player through DB.User.
    services.Emplace<Brenmar::Menu::UserRankSource, Brenmar::Data::DBUserRankSource>();
    services.Emplace<Brenmar::Menu::RecyclePointSource, Brenmar::Data::DBRecyclePointSource>();
    // The shared screen parts: icon templates, the opening effect, the real
    // header and footer behind the show order and the records' redraws, the
    // reward lists' detail views.
    Brenmar::Menu::ScreenParts::Register(engine);
    // The home screen, its dialogs and its entries of the screens' destinations.
    Brenmar::Menu::HomeScreens::Register(engine);
    // The raid's dialogs and its entries over the home family's destinations.
    Brenmar::Menu::RaidScreens::Register(engine);
    // The account transfer's two dialogs and the title's way into the input one.
    Brenmar::Menu::TransferScreens::Register(engine);
    // The picture book, the unit and enemy detail screens, the rest screen.
    Brenmar::Menu::PictureBookScreens::Register(engine);
    // The ranking screen.
    Brenmar::Menu::RankingScreens::Register(engine);
    // The result, score breakdown and pause dialogs the battle opens.
    Brenmar::Menu::ResultScreens::Register(engine);
    // The present box, the received rewards dialog and the reward icon.
    Brenmar::Menu::PresentScreens::Register(engine);
    // The missions screen and its rows.
    Brenmar::Menu::MissionScreens::Register(engine);
    // The player's own settings: the other menu, the item list, the player information and the icon chooser.
    Brenmar::Menu::OtherScreens::Register(engine);
    // The hero status screen, the editing tab bar and the status explanation.
    Brenmar::Menu::EditScreens::Register(engine);
    // The battle scene, the hand-off's entry into it and what the rooms below ask of it.
    Brenmar::Battle::BattleScene::Register(engine);

    engine.RegisterScene(Name, [](platform::engine::Engine& e, platform::engine::Scene&) {
        e.CreateObject("App").AddComponent<Brenmar::App>();
        // The store, with what the editor assigns to it (set before its creation step runs).
        auto& db = e.CreateObject("DB").AddComponent<Brenmar::Data::DB>();
        db.LoadEditorManifest(Brenmar::Data::DB::DefaultEditorManifest());
        e.CreateObject("MasterDataLoader").AddComponent<MasterDataLoader>();
        e.CreateObject("ResourceLoader").AddComponent<Brenmar::ResourceLoader>();
        Brenmar::Audio::AudioManager::CreateWithSources(e);
        e.CreateObject("ReceptionistVoicePlayer").AddComponent<Brenmar::Audio::ReceptionistVoicePlayer>();
        // The request road; it makes its own libcurl transport on first use.
        e.CreateObject("APIManager").AddComponent<Brenmar::Net::APIManager>();
        e.CreateObject("ApiResultErrorController").AddComponent<Brenmar::ApiResultErrorController>();
        // Touches reach the UI of every scene through the first scene's event system.
        e.CreateObject("EventSystem").AddComponent<platform::ui::EventSystem>();
        auto& controller = Brenmar::Menu::MenuControllerLayout::Build(e);
        // Without the stack's template (logged) there is no overlay root and so no bars.
        if (auto* overlay = controller.goOverlayMenuRoot.Get())
            Brenmar::Menu::MenuBarsLayout::Build(e, *overlay);
        // The analytics SDK's callbacks arrive on this object; the game handles none of them.
        auto const& settings = platform::Current<platform::Settings>::Get();
        e.CreateObject(settings.GetString(Brenmar::App::CallbackObjectSetting, Brenmar::App::DefaultCallbackObject));
    });
}

}

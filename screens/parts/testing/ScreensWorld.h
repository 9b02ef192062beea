/*
 * Builds a running engine with menus that a test can push, tap and step, and adds short helpers
 * for reading the result. Screens that the parts under test would open are replaced by a service
 * that appends one text entry per request to `opened`, so a test compares strings instead of
 * loading those screens. A test acts through the controller or Tap, passes time with Frames or
 * RunUntil, and then looks up components, posts, sounds or log text.
 */
#pragma once

// The first scene's menus for one test of the screen parts: a logged-in
// player over a small master world, the screen stack with its dialogs, the
// header and footer, the icon templates and the opening effect, the asset
// loader with the package's local preload, the audio manager, and a
// recording stand-in for the screens these parts open.

#include "data/master/EnemyData.h"
#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/PlayerLevelData.h"
#include "data/master/RankData.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"
#include "foundation/ResourceLoader.h"
#include "foundation/audio/AudioManager.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInspector.h"
#include "screens/parts/MenuBarsLayout.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/ScreenParts.h"
#include "ui/MenuBase.h"
#include "ui/MenuController.h"
#include "ui/MenuControllerLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu::Testing {

// Records what would open: "OtherMenu", "ShopMenu:item", "UnitInfoMenu:1001", ...
class RecordingDestinations : public MenuDestinations {
public:
    // Holds the caller's list by reference, so each entry shows up at once in the list the test
    // reads.
    explicit RecordingDestinations(std::vector<std::string>& opened)
        : m_opened(opened)
    {
    }
    void OpenOtherMenu() override { m_opened.push_back("OtherMenu"); }
    void OpenShopMenu(bool isShowItem) override { m_opened.push_back(isShowItem ? "ShopMenu:item" : "ShopMenu:product"); }
    // Only None is told apart; other transitions are recorded as a fade. The callback runs inside
    // this call, and only when the test has set `home`: while that is null, whatever the caller
    // planned to do after loading does not happen.
    void OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded) override
    {
        m_opened.push_back(transition == MenuTransition::None ? "HomeMenu:none" : "HomeMenu:fade");
        if (onLoaded && home)
            onLoaded(home);
    }
    void OpenEditPartyMenu() override { m_opened.push_back("EditPartyMenu"); }
    void OpenEditWardaneMenu() override { m_opened.push_back("EditWardaneMenu"); }
    void OpenTreasureBoxMenu() override { m_opened.push_back("TreasureBoxMenu"); }
    // A template record ends in ":preview" and another in ":own", so an owned unit 1001 gives
    // "UnitInfoMenu:1001:own". A null unit gives "UnitInfoMenu:none".
    void OpenUnitInfoMenu(std::shared_ptr<Data::UnitInfo> unit) override
    {
        m_opened.push_back("UnitInfoMenu:" + (unit ? std::to_string(unit->UnitId()) + (unit->IsTemplate() ? ":preview" : ":own") : "none"));
    }
    // Enemy 9001 with 34 defeats gives "EnemyInfoMenu:9001:34"; a null enemy keeps the count, as
    // in "EnemyInfoMenu:none:0".
    void OpenEnemyInfoMenu(std::shared_ptr<Data::EnemyData> enemy, int slayCount) override
    {
        m_opened.push_back("EnemyInfoMenu:" + (enemy ? std::to_string(enemy->enemy_id) : "none") + ":" + std::to_string(slayCount));
    }
    void OpenRecoveryStaminaDialog() override { m_opened.push_back("RecoveryStaminaDialog"); }
    void OpenEditFavoriteIconDialog() override { m_opened.push_back("EditFavoriteIconDialog"); }
    // Counts as closed at once: the entry is written first and onClosed runs before the call
    // returns, so whatever the callback opens comes later in the list.
    void OpenEnhanceLevelCapDialog(bool isRankUp, std::function<void()> onClosed) override
    {
        m_opened.push_back(isRankUp ? "EnhanceLevelCapDialog:rankup" : "EnhanceLevelCapDialog:next");
        if (onClosed)
            onClosed();
    }
    void OnEnablePreBattleSceneFlag(MenuBase& menu) override { m_opened.push_back("preBattleFlag:" + menu.Name()); }
    void OpenMissionMenu() override { m_opened.push_back("MissionMenu"); }
    void OpenRankingMenu() override { m_opened.push_back("RankingMenu"); }
    void OpenPictureBookMenu() override { m_opened.push_back("PictureBookMenu"); }
    void OpenMailBoxDialog(std::function<void()> onClosed) override
    {
        m_opened.push_back("MailBoxDialog");
        if (onClosed)
            onClosed();
    }
    void OpenRaidMainMenu() override { m_opened.push_back("RaidMainMenu"); }
    void OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> description, std::function<void()> onClosed) override
    {
        m_opened.push_back("RaidDescriptionDialog:" + (description ? description->Name() : std::string("none")));
        if (onClosed)
            onClosed();
    }
    // Answers within the call with the current `confirmRaidEntry`, so a test sets that flag before
    // the step that opens the dialog.
    void OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool)> onClosed) override
    {
        m_opened.push_back("RaidEntryDialog:" + std::to_string(raidId));
        if (onClosed)
            onClosed(confirmRaidEntry);
    }

    // The screen the home push hands back, when the test has one.
    MenuBase* home { nullptr };
    // How the player closes the raid entry dialog.
    bool confirmRaidEntry { false };

private:
    std::vector<std::string>& m_opened;
};

class ScreensWorld : public Data::Testing::PlayerWorld, public platform::engine::SteppedWorld<ScreensWorld> {
public:
    // The destinations service and the scenes are registered before the controller is built and
    // the first frames run, so a part that asks for them while starting finds them.
    ScreensWorld()
    {
        db.LoadEditorManifest(Data::DB::DefaultEditorManifest());
        ScreenParts::Register(engine);
        MenuControllerLayout::RegisterDialogScenes(engine);
        destinations = &engine.Services().Emplace<MenuDestinations, RecordingDestinations>(opened);
        engine.CreateObject("ResourceLoader").AddComponent<ResourceLoader>();
        Audio::AudioManager::CreateWithSources(engine);
        engine.CreateObject("EventSystem").AddComponent<platform::ui::EventSystem>();
        controller = &MenuControllerLayout::Build(engine);
        // The bars hang under the controller's overlay root, which is dereferenced here, so the
        // controller has to be built first.
        bars = MenuBarsLayout::Build(engine, *controller->goOverlayMenuRoot);
        Frames(2);
        ResourceLoader::PreloadLocalAssets();
        MenuController::FadeOut(std::nullopt, 0.0f);
        Frames(1);
        // Set last: the building and the frames above run before this profile is in place.
        User().UserInfo = profile;
    }

    // Counts only calls recorded as "one-shot" since the last ClearSounds. To check that a sound
    // plays a second time, clear in between.
    bool SoundPlayed(std::string_view clip) const { return platform::engine::GameService<platform::audio::AudioRecorder>(engine).WasCalled("one-shot", clip); }
    void ClearSounds() { platform::engine::GameService<platform::audio::AudioRecorder>(engine).Clear(); }

    // The first T that is not being destroyed.
    template<typename T>
    T* Find() const
    {
        // The engine can still list objects already marked for destruction, so they are taken out
        // before the first is picked. Null means that no live T is left.
        auto found = engine.FindObjectsOfType<T>();
        std::erase_if(found, [](T* object) { return object->Object().IsDestroying(); });
        return found.empty() ? nullptr : found.front();
    }
    // Steps until the dialog T is open, so it takes taps.
    template<typename T>
    T* OpenedDialog()
    {
        // An EXPECT, because the gtest ASSERT macros cannot be used in a function that returns a
        // value. After a failure the result may be null or a dialog that is not open yet, so
        // callers still have to check it.
        EXPECT_TRUE(RunUntil([&] { return Find<T>() && Find<T>()->IsOpened(); })) << T::ClassName << " did not open";
        return Find<T>();
    }
    // An object being destroyed already counts as gone, since Find skips it. False means the wait
    // ended with a live T still there.
    template<typename T>
    bool Gone()
    {
        return RunUntil([&] { return !Find<T>(); });
    }
    // Matches any part of the url, so a short name also counts longer ones: with posts to "a/get"
    // and "a/getAll", "get" gives 2.
    std::size_t Posted(std::string_view api) const
    {
        return static_cast<std::size_t>(std::count_if(transport.Posted().begin(), transport.Posted().end(),
            [api](auto const& post) { return post.url.find(api) != std::string::npos; }));
    }
    // Taps the one shown control of that name, or whose path ends in `name` when it has a '/'.
    void Tap(std::string_view name)
    {
        std::vector<platform::ui::Selectable*> found;
        // With a '/', the text is compared with the end of the path, which picks one of several
        // controls of the same name. It is a plain suffix test: "Dialog/ButtonOk" also matches a
        // path ending in "MyDialog/ButtonOk". Without a '/', the whole name must be equal.
        bool const byPath = name.find('/') != std::string_view::npos;
        for (auto const& info : inspector.VisibleControls()) {
            if (byPath ? info.path.ends_with(name) : info.name == name)
                found.push_back(info.control);
        }
        // No match and several matches both stop here, so an ambiguous name never taps whichever
        // control came first. A failed ASSERT leaves only Tap; the calling test is marked failed
        // but goes on.
        ASSERT_EQ(found.size(), 1u) << name << ": not exactly one shown control";
        auto const outcome = inspector.Tap(*found.front());
        ASSERT_EQ(outcome.result, platform::ui::UiInspector::TapResult::Tapped)
            << found.front()->Object().Path() << " blocked by " << outcome.blockedBy;
    }
    bool Logged(std::string_view text) const { return engine.Log().Contains(text); }

    template<typename T>
    std::shared_ptr<T> AddLinked(Data::Table<T>& table, std::string_view json)
    {
        // LazySetup runs right after the row is added, when only the rows added so far are in the
        // tables, so add the rows it depends on first.
        auto row = Add(table, json);
        row->LazySetup();
        return row;
    }

    std::vector<std::string> opened;
    // Points at the registered service itself, so setting `home` or `confirmRaidEntry` through it
    // changes how later requests are answered.
    RecordingDestinations* destinations { nullptr };
    std::shared_ptr<Data::UserInfo> profile { std::make_shared<Data::UserInfo>() };
    MenuController* controller { nullptr };
    MenuBarsLayout::Bars bars {};
    // Takes the inherited engine, which is constructed before this class's own members.
    platform::ui::UiInspector inspector { engine };
};

}

/*
 * Checks the asset loader against a fake editor, an in-memory package store and a remote catalogue
 * fed by a scripted transport, all held by one engine per test. A request is made, the pending
 * queues are read before a frame runs to see which source was chosen, then frames are stepped so
 * that loads complete and callbacks arrive. The same id is given a different width in each source,
 * so a result's width tells where it came from. Handle counts and reference counts then show who
 * still holds a remote load. The last test runs the login's steps in order (local preload,
 * catalogue set-up, remote preload) over the shipped files.
 */
#include "foundation/ResourceLoader.h"

#include "foundation/AsyncOperationHandleExtensions.h"
#include "foundation/EditorAssets.h"
#include "foundation/TemplateComponents.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/http/FakeTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace Brenmar;
using namespace platform;
using platform::assets::Asset;
using platform::assets::AssetKind;
using platform::assets::AsyncOperationHandle;
using platform::assets::LocalStore;
using platform::assets::RemoteCatalogue;
using platform::engine::Engine;
using platform::ui::Sprite;

namespace {

// The width doubles as a marker of origin: in the fixture Unit_Icon_1 is 128 in the package and
// 160 in the catalogue, so tests compare widths where names would be equal.
std::shared_ptr<Sprite const> MakeSprite(std::string name, float width = 128.0f)
{
    return std::make_shared<Sprite const>(Sprite { std::move(name), width, width });
}

// Supplies the loader's automatic default. Its sprite is named "Empty" and is 4 wide, a width no
// fixture asset uses, so a result of width 4 is the default or a renamed copy of it.
struct FakeEditorAssets : EditorAssets {
    std::shared_ptr<Sprite const> GetEmptySprite() const override { return empty; }
    // Both sound lookups answer null, so a clip seen in these tests comes from the store, the
    // catalogue or a default the test passed in.
    audio::ClipPtr GetSeAudioClip(std::string_view) const override { return nullptr; }
    audio::ClipPtr GetVoiceAudioClip(std::string_view) const override { return nullptr; }
    std::shared_ptr<Sprite const> empty = MakeSprite("Empty", 4.0f);
};

// Stands in for an icon or a screen that owns what it loads.
struct Holder : engine::Component { };

// The voice entries are templates that read just `unit_id`, so this one field is enough to stand
// for a unit record.
struct Unit {
    std::int32_t unit_id;
};

// Members are initialised before the constructor body runs, so the body can already use the
// services and the fake editor. The loader component is added last, once both sources are filled.
struct LoaderTest : ::testing::Test {
    LoaderTest()
    {
        engine.Log().SetEcho(false);
        // The loader's entries are static and take no editor argument, so the fake has to be
        // reachable through the engine's services.
        engine.Services().Set<EditorAssets>(editorAssets);
        // Empties the store first, so lookups depend on nothing but the entries added below.
        store.Clear();
        store.Add("Textures/Unit/Icon", Asset::Make("Unit_Icon_1", MakeSprite("Unit_Icon_1")));
        store.Add("Textures/Unit/Standing", Asset::Make("Character_Unit_0", MakeSprite("Character_Unit_0", 512.0f)));
        store.Add("Textures/Enemy", Asset::Make("Icon_Enemy_1", MakeSprite("Icon_Enemy_1", 64.0f)));
        store.Add("Textures/Chapter", Asset::Make("Chapter_Icon_100", MakeSprite("Chapter_Icon_100", 100.0f)));
        // The type's folder text is "Textures/Raid/Title" with no trailing separator. Asking for
        // "Raid_Title_2" therefore yields "Textures/Raid/TitleRaid_Title_2", which is why the
        // stored name carries the extra "Title".
        store.Add("Textures/Raid", Asset::Make("TitleRaid_Title_2", MakeSprite("TitleRaid_Title_2", 320.0f)));
        store.Add("Audios/Voice", Asset::Make("Audio_Voice_Unit_1_100", audio::AudioClip::Create("Audio_Voice_Unit_1_100", 44100, 44100)));
        store.Add("Vfxs", Asset::Make("Vfx_Fire", std::make_shared<assets::ObjectTemplate const>("Vfx_Fire", boost::json::object())));
        catalogue.SetTransport(transport);
        catalogue.AddEntry(Asset::Make("Unit_Standing_1001", MakeSprite("Unit_Standing_1001", 1024.0f)));
        catalogue.AddEntry(Asset::Make("Raid_Title_1", MakeSprite("Raid_Title_1", 640.0f)));
        // Chapter_Icon_100 exists in both sources, 100 wide in the package and 200 here, so a sync
        // and an async request for the same id can be told apart.
        catalogue.AddEntry(Asset::Make("Chapter_Icon_100", MakeSprite("Chapter_Icon_100", 200.0f)));
        // The one entry that carries the preload label, so a successful remote preload puts
        // exactly this sprite in the remote cache.
        catalogue.AddEntry(Asset::Make("Unit_Icon_1", MakeSprite("Unit_Icon_1", 160.0f)), { "Preload-Sprite" });
        catalogue.AddEntry(Asset::Make("Voice_1_0", audio::AudioClip::Create("Voice_1_0", 88200, 44100)));
        catalogue.AddEntry(Asset::Make("Raid_Description_1", std::make_shared<assets::ObjectTemplate const>("Raid_Description_1", boost::json::object())));
        loader = &engine.CreateObject("ResourceLoader").AddComponent<ResourceLoader>();
    }

    void Step(int frames = 1) { engine::StepFrames(engine, frames); }

    // Runs the remote preload to its end, whether it fills the cache or calls `onError`. The
    // routine belongs to the loader component, which stays alive for the whole test.
    void PreloadRemote(std::function<void()> onError = {})
    {
        loader->StartRoutine(ResourceLoader::PreloadRemoteAssets(std::move(onError)));
        Step(3);
    }

    // Declared first because the store and catalogue references below are taken from it, and so
    // that it is destroyed after the other members.
    Engine engine;
    std::shared_ptr<FakeEditorAssets> editorAssets = std::make_shared<FakeEditorAssets>();
    LocalStore& store = platform::engine::GameService<LocalStore>(engine);
    RemoteCatalogue& catalogue = platform::engine::GameService<RemoteCatalogue>(engine);
    std::shared_ptr<http::FakeTransport> transport = std::make_shared<http::FakeTransport>();
    // Not owning: the engine's object holds the component.
    ResourceLoader* loader = nullptr;
};

// These lookups are pure tables, so no engine is created here.
TEST(ResourceLoaderTables, FoldersPredicatesOlderIdsAndFixedIds)
{
    // A folder entry may end in the beginning of the file name, as "Icon_" does here. An id
    // "Enemy_1" then becomes "Textures/Enemy/Icon_Enemy_1".
    EXPECT_EQ(ResourceLoader::GetAssetPath(AssetType::EnemyIcon), "Textures/Enemy/Icon_");
    EXPECT_EQ(ResourceLoader::GetAssetPath(AssetType::RaidTitle), "Textures/Raid/Title");
    EXPECT_EQ(ResourceLoader::GetAssetPath(AssetType::CostumeIcon), "Textures/Item/");
    EXPECT_EQ(ResourceLoader::GetAssetPath(AssetType::AudioVoice), "Audios/Voice/");
    // The valid values are 0 to 24, so 25 is the first one past the end and -1 lies just before
    // the start.
    EXPECT_FALSE(ResourceLoader::GetAssetPath(static_cast<AssetType>(25)));
    EXPECT_FALSE(ResourceLoader::GetAssetPath(static_cast<AssetType>(-1)));

    // Each string gets one character per enum value, with the position equal to the numeric value.
    // Inserting or reordering asset types shifts the expected strings below.
    std::string sprites, preload, local, remote;
    // Runs one step past the last valid value on purpose: the 26th character must be 0 in all four
    // strings, since a value outside the types belongs to no group.
    for (int value = 0; value <= 25; ++value) {
        auto type = static_cast<AssetType>(value);
        sprites += ResourceLoader::IsSpriteAsset(type) ? '1' : '0';
        preload += ResourceLoader::IsPreload(type) ? '1' : '0';
        local += ResourceLoader::IsLocalAssetOnly(type) ? '1' : '0';
        remote += ResourceLoader::IsRemoteAssetOnly(type) ? '1' : '0';
    }
    // Values 0 to 17 are the sprite types; the remaining valid values, 18 to 24, are not.
    EXPECT_EQ(sprites, "11111111111111111100000000");
    EXPECT_EQ(preload, "10101110000100001000000000");
    EXPECT_EQ(local, "00010000001001100001110100");
    // Compared with the string above, no position is 1 in both: a type cannot be bound to the
    // package and to the catalogue at once. Types with 0 in both have their source decided by
    // other rules, such as the older ids.
    EXPECT_EQ(remote, "00000000000000010010000000");

    EXPECT_TRUE(ResourceLoader::IsOlderSpriteId("Icon_Sales_EventSet_08"));
    EXPECT_TRUE(ResourceLoader::IsOlderSpriteId("Icon_Sales_EventSet_22"));
    // 08 and 22 are members while 09 between them is not, so membership goes by the listed ids and
    // not by a number range.
    EXPECT_FALSE(ResourceLoader::IsOlderSpriteId("Icon_Sales_EventSet_09"));
    EXPECT_TRUE(ResourceLoader::IsOlderSpriteId("Character_Unit_36"));
    EXPECT_TRUE(ResourceLoader::IsOlderVoiceId("Audio_Voice_Unit_44_200"));
    EXPECT_FALSE(ResourceLoader::IsOlderVoiceId("Audio_Voice_Unit_36_100"));
    EXPECT_TRUE(ResourceLoader::IsOlderRigformId("Rigform_Uketukejyo"));
    EXPECT_EQ(ResourceLoader::BrenmarUnitStandingAssetId(), "Character_Unit_0");

    EXPECT_EQ(ResourceLoader::GetTutorialAssetId(HelpImageId::Battle), "Icon_Tutorial_Battle");
    // The picture's id does not always follow the enumerator's name, so it has to come from the
    // table and cannot be built from the name.
    EXPECT_EQ(ResourceLoader::GetTutorialAssetId(HelpImageId::TreasureBox), "Icon_Tutorial_Box");
    EXPECT_EQ(ResourceLoader::GetTutorialAssetId(HelpImageId::EditWardane), "Icon_Tutorial_BrenmarUpgrade");
    EXPECT_FALSE(ResourceLoader::GetTutorialAssetId(static_cast<HelpImageId>(4)));
}

// There is no state with the remote cache alone, because the rows that need it are about it
// winning over the local one.
enum class Caches { None, Local, Both };
enum class Mode { Sync, Async };
enum class Owner { None, Live, Destroyed };
// Where a request stands when the call returns: already answered, waiting on the package store, or
// waiting on the catalogue.
enum class Source { AtOnce, Local, Remote };

// Each row fixes the type, id, caches, call style and owner, and states the source, the resulting
// sprite and the ownerless handles left behind. A change to the source rule should show up as a
// changed row here.
TEST_F(LoaderTest, SourceRuleForEachSpriteRequest)
{
    struct Case {
        char const* name;
        AssetType type;
        std::string id;
        Caches caches;
        Mode mode;
        Owner owner;
        Source source; // for Sync always AtOnce
        char const* resultName;
        float resultWidth;
        // Counted after the load has run and before the next row's Cleanup empties the list.
        std::size_t ownerlessHandles;
    };
    auto const outside = static_cast<AssetType>(25);
    // Misses differ by call style. A sync miss returns a copy of the default renamed to the id, so
    // "Unit_Icon_404" comes back with that name and width 4. An async miss returns the default
    // itself, named "Empty". An empty or refused id, or an unknown type, gives "Empty" in both
    // styles. For a preload type the async call stops at the caches, while the sync call goes on
    // to the package.
    std::vector<Case> cases {
        { "preload type from the local cache", AssetType::UnitIcon, "Unit_Icon_1", Caches::Local, Mode::Sync, Owner::None, Source::AtOnce, "Unit_Icon_1", 128, 0 },
        { "remote cache wins", AssetType::UnitIcon, "Unit_Icon_1", Caches::Both, Mode::Sync, Owner::None, Source::AtOnce, "Unit_Icon_1", 160, 0 },
        { "cache miss reads the package, then a copy of the default", AssetType::UnitIcon, "Unit_Icon_404", Caches::Local, Mode::Sync, Owner::None, Source::AtOnce, "Unit_Icon_404", 4, 0 },
        { "sync raid title: package path with no separator", AssetType::RaidTitle, "Raid_Title_1", Caches::None, Mode::Sync, Owner::None, Source::AtOnce, "Raid_Title_1", 4, 0 },
        { "sync raid title found at folder + id, no separator added", AssetType::RaidTitle, "Raid_Title_2", Caches::None, Mode::Sync, Owner::None, Source::AtOnce, "TitleRaid_Title_2", 320, 0 },
        { "sync chapter icon reads the package", AssetType::ChapterIcon, "Chapter_Icon_100", Caches::None, Mode::Sync, Owner::None, Source::AtOnce, "Chapter_Icon_100", 100, 0 },
        { "sync empty id gives the default itself", AssetType::UnitStanding, "", Caches::None, Mode::Sync, Owner::None, Source::AtOnce, "Empty", 4, 0 },
        { "sync type outside the 25", outside, "Unit_Icon_1", Caches::Local, Mode::Sync, Owner::None, Source::AtOnce, "Empty", 4, 0 },
        { "sync id climbing out of its folder", AssetType::UnitStanding, "../Standing/Character_Unit_0", Caches::None, Mode::Sync, Owner::None, Source::AtOnce, "Empty", 4, 0 },
        { "async preload miss: default at once, no load", AssetType::UnitIcon, "Unit_Icon_404", Caches::Local, Mode::Async, Owner::Live, Source::AtOnce, "Empty", 4, 0 },
        { "async preload hit", AssetType::UnitIcon, "Unit_Icon_1", Caches::Local, Mode::Async, Owner::Live, Source::AtOnce, "Unit_Icon_1", 128, 0 },
        { "async older standing id from the package", AssetType::UnitStanding, "Character_Unit_0", Caches::None, Mode::Async, Owner::Live, Source::Local, "Character_Unit_0", 512, 0 },
        { "async standing id from the catalogue", AssetType::UnitStanding, "Unit_Standing_1001", Caches::None, Mode::Async, Owner::Live, Source::Remote, "Unit_Standing_1001", 1024, 0 },
        { "async raid title from the catalogue, ownerless", AssetType::RaidTitle, "Raid_Title_1", Caches::None, Mode::Async, Owner::None, Source::Remote, "Raid_Title_1", 640, 1 },
        { "async chapter icon from the catalogue", AssetType::ChapterIcon, "Chapter_Icon_100", Caches::None, Mode::Async, Owner::Live, Source::Remote, "Chapter_Icon_100", 200, 0 },
        { "async local-only enemy icon", AssetType::EnemyIcon, "Enemy_1", Caches::None, Mode::Async, Owner::Live, Source::Local, "Icon_Enemy_1", 64, 0 },
        { "async missing package asset gives the default", AssetType::EnemyIcon, "Enemy_404", Caches::None, Mode::Async, Owner::Live, Source::Local, "Empty", 4, 0 },
        { "async key no catalogue has gives the default", AssetType::ProductIcon, "Product_404", Caches::None, Mode::Async, Owner::Live, Source::Remote, "Empty", 4, 0 },
        { "async owner already destroyed: ownerless", AssetType::UnitStanding, "Unit_Standing_1001", Caches::None, Mode::Async, Owner::Destroyed, Source::Remote, "Unit_Standing_1001", 1024, 1 },
        { "async type outside the 25", outside, "Unit_Standing_1001", Caches::None, Mode::Async, Owner::Live, Source::AtOnce, "Empty", 4, 0 },
        { "async id from a master row with ../", AssetType::UnitStanding, "../../etc/passwd", Caches::None, Mode::Async, Owner::Live, Source::AtOnce, "Empty", 4, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one engine, so both caches and the ownerless list are emptied first.
        // Cleanup leaves the local preload alone, hence the separate release after it.
        ResourceLoader::Cleanup();
        ResourceLoader::ReleasePreloadLocalAssets();
        if (c.caches != Caches::None)
            ResourceLoader::PreloadLocalAssets();
        if (c.caches == Caches::Both)
            PreloadRemote();
        // Drops lines from earlier rows, so that the refusal check below can be met only by this
        // row's request.
        engine.Log().Clear();
        auto& ownerObject = engine.CreateObject("Owner");
        auto& owner = ownerObject.AddComponent<Holder>();
        // The owner goes before the request is made, so the loader finds no live owner and must
        // keep the handle as ownerless.
        if (c.owner == Owner::Destroyed)
            engine.Destroy(ownerObject);

        SpritePtr result;
        // Set by the callback, which tells an answer of null apart from no answer at all.
        bool called = false;
        if (c.mode == Mode::Sync) {
            result = ResourceLoader::GetSprite(c.type, c.id);
            called = true;
        } else {
            auto ownerRef = c.owner == Owner::None ? OwnerRef() : OwnerRef(&owner);
            ResourceLoader::GetSpriteAsync(c.type, c.id, ownerRef, [&](SpritePtr sprite) {
                result = std::move(sprite);
                called = true;
            });
        }
        // Read before any frame runs, while a load is still queued. If nothing was called and
        // nothing is pending this falls back to AtOnce, and the later check of `called` is what
        // catches a lost callback.
        Source seen = called ? Source::AtOnce : store.Pending() > 0 ? Source::Local : catalogue.Pending() > 0 ? Source::Remote : Source::AtOnce;
        EXPECT_EQ(seen, c.source);
        // One frame is enough for a package load or a catalogue load to complete.
        if (!called)
            Step();
        // Stands ahead of the destroyed-owner branch, because those rows skip the remaining checks
        // and this count of 1 is their main result.
        EXPECT_EQ(ResourceLoader::LeakOperationHandleCount(), c.ownerlessHandles);
        if (c.owner == Owner::Destroyed) {
            // Its handle is kept as ownerless, but nobody is left to call back.
            EXPECT_FALSE(called);
            Step();
            continue;
        }
        ASSERT_TRUE(called);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->name, c.resultName);
        EXPECT_EQ(result->width, c.resultWidth);
        EXPECT_EQ(ResourceLoader::LeakOperationHandleCount(), c.ownerlessHandles);
        // A missed async load also yields "Empty", so the log line is what proves that the id was
        // refused and not merely absent.
        if (c.id.starts_with("..")) {
            EXPECT_TRUE(engine.Log().Contains("refused the asset id"));
        }
        // Destroying the owner and then stepping releases the row's owned handle, which the leak
        // check after the loop relies on.
        if (c.owner == Owner::Live)
            engine.Destroy(ownerObject);
        Step();
    }
    ResourceLoader::Cleanup();
    // Covers the whole table: owned handles went with their owners, and ownerless ones with a
    // Cleanup.
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
}

// Puts the two ways a handle ends side by side, one load with an owner and one without, so that
// each release can be seen to leave the other handle alone.
TEST_F(LoaderTest, AnOwnedHandleIsReleasedOnceWhenItsOwnerGoesAndAnOwnerlessOneAtCleanup)
{
    auto& ownerObject = engine.CreateObject("Icon");
    auto& owner = ownerObject.AddComponent<Holder>();
    int calls = 0;
    ResourceLoader::GetSpriteAsync(AssetType::UnitStanding, "Unit_Standing_1001", &owner, [&](SpritePtr) { ++calls; });
    ResourceLoader::GetSpriteAsync(AssetType::RaidTitle, "Raid_Title_1", OwnerRef(), [&](SpritePtr) { ++calls; });
    Step();
    EXPECT_EQ(calls, 2);
    // The count stays at 1 after the callback: delivering the sprite does not give up the handle.
    EXPECT_EQ(catalogue.ReferenceCount("Unit_Standing_1001"), 1);
    EXPECT_EQ(catalogue.ReferenceCount("Raid_Title_1"), 1);

    engine.Destroy(ownerObject);
    Step();
    EXPECT_EQ(catalogue.ReferenceCount("Unit_Standing_1001"), 0);
    EXPECT_EQ(catalogue.ReferenceCount("Raid_Title_1"), 1) << "ownerless until logout";

    ResourceLoader::Cleanup();
    EXPECT_EQ(catalogue.ReferenceCount("Raid_Title_1"), 0);
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
    // A second release would be logged, so the absence of this line shows that Cleanup did not
    // touch the handle its owner had already given back.
    EXPECT_FALSE(engine.Log().Contains("already released"));
}

// One load goes to the package and one to the catalogue, so both completion paths are held to the
// same rule.
TEST_F(LoaderTest, AnOwnerDestroyedBeforeTheLoadEndsGetsNoCallback)
{
    auto& ownerObject = engine.CreateObject("Icon");
    auto& owner = ownerObject.AddComponent<Holder>();
    bool called = false;
    ResourceLoader::GetSpriteAsync(AssetType::UnitStanding, "Character_Unit_0", &owner, [&](SpritePtr) { called = true; });
    ResourceLoader::GetSpriteAsync(AssetType::UnitStanding, "Unit_Standing_1001", &owner, [&](SpritePtr) { called = true; });
    EXPECT_EQ(ResourceLoader::LoadsInFlight(), 2u) << "both on their way";
    // Destroyed before any frame has run, so neither load has completed yet.
    engine.Destroy(ownerObject);
    Step(2);
    EXPECT_FALSE(called);
    // Skipping the callback must not skip the release of the remote handle.
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
    EXPECT_EQ(ResourceLoader::LoadsInFlight(), 0u) << "answered, though no one took the answers";
}

// With no component there is nothing to tie the release to. The call hands back the same handle,
// still valid, and the caller has to release it, as the last line does.
TEST_F(LoaderTest, ReleaseAssetOnDestroyWithoutAComponentNeverReleases)
{
    auto handle = catalogue.LoadAsset("Raid_Title_1");
    EXPECT_EQ(AsyncOperationHandleExtensions::ReleaseAssetOnDestroy(handle, nullptr), handle);
    Step(2);
    EXPECT_TRUE(handle.IsValid());
    catalogue.Release(handle);
}

TEST_F(LoaderTest, AudioRigformAndAnyTypeEntriesFollowTheirRules)
{
    std::vector<std::string> clips;
    // Writes a null clip as "none", so the list keeps both the order of the answers and the empty
    // ones.
    auto record = [&](AudioClipPtr clip) { clips.push_back(clip ? clip->Name() : "none"); };
    auto fallback = audio::AudioClip::Create("Fallback", 10, 10);
    ResourceLoader::GetAudioClipAsync(AssetType::AudioBgm, "Audio_Bgm_Home", record, fallback);
    EXPECT_EQ(clips, std::vector<std::string> { "Fallback" }) << "not a voice type: the default at once";

    Unit unit { 1 };
    // Unit 1 with the battle suffix gives "Audio_Voice_Unit_1_100", the clip the fixture put in
    // the package.
    ResourceLoader::GetAudioUnitBattleSkillVoice(&unit, loader, record);
    // The cast gives the template its record type, which cannot be deduced from a bare nullptr.
    ResourceLoader::GetAudioUnitInfoMenuVoice(static_cast<Unit const*>(nullptr), loader, record);
    AsyncOperationHandle given;
    // This overload passes the handle to the caller. It is then neither tied to the owner nor put
    // on the ownerless list, so the test has to release it itself.
    ResourceLoader::GetAudioClipAsync(
        AssetType::AudioVoice, "Voice_1_0", loader, [&](AsyncOperationHandle handle) { given = handle; }, record);
    EXPECT_EQ(clips.back(), "none") << "a null unit calls back at once";
    Step();
    // The first two entries arrived during the calls; the package voice and then the catalogue
    // voice arrived with the frame.
    EXPECT_EQ(clips, (std::vector<std::string> { "Fallback", "none", "Audio_Voice_Unit_1_100", "Voice_1_0" }));
    EXPECT_TRUE(given.IsValid()) << "the caller owns a handed-over handle";
    EXPECT_EQ(ResourceLoader::LeakOperationHandleCount(), 0u);
    catalogue.Release(given);

    std::vector<std::string> templates;
    auto named = [&](std::shared_ptr<assets::ObjectTemplate const> description) {
        templates.push_back(description ? description->Name() : "none");
    };
    ResourceLoader::GetAssetAsync<assets::ObjectTemplate>(AssetType::RaidDescription, "Raid_Description_1", loader, named);
    EXPECT_EQ(catalogue.Pending(), 1u) << "the description comes from the catalogue though its folder is known";
    ResourceLoader::GetAssetAsync<assets::ObjectTemplate>(AssetType::BattleVfx, "Vfx_Fire", loader, named);
    ResourceLoader::GetAssetAsync<assets::ObjectTemplate>(AssetType::BattleVfx, "Vfx_None", loader, named);
    ResourceLoader::GetAssetAsync<assets::ObjectTemplate>(AssetType::UnitStanding, "Character_Unit_0", loader, named);
    Step();
    // The description was asked for first but comes last, because package loads are answered
    // before catalogue loads within the frame. The first "none" is the missing effect. The second
    // is Character_Unit_0, which exists but is a sprite, so it converts to no object template.
    EXPECT_EQ(templates, (std::vector<std::string> { "Vfx_Fire", "none", "none", "Raid_Description_1" }));
}

// Cleanup runs at logout and a new login calls Initialize again, so the second call has to leave
// the existing local preload as it is.
TEST_F(LoaderTest, InitializeRunsOncePerEngineEvenAfterCleanup)
{
    loader->Initialize();
    EXPECT_TRUE(ResourceLoader::Initialized());
    EXPECT_TRUE(ResourceLoader::PreloadLocalAssetsCompleted());
    EXPECT_TRUE(ResourceLoader::GetPreloadCacheSprite("Unit_Icon_1"));

    // Added after the first preload as a probe: it could reach the cache only if the package were
    // preloaded again.
    store.Add("Textures/Skill", Asset::Make("Skill_Icon_New", MakeSprite("Skill_Icon_New")));
    ResourceLoader::Cleanup();
    loader->Initialize();
    EXPECT_FALSE(ResourceLoader::GetPreloadCacheSprite("Skill_Icon_New")) << "the local preload is not made again";
    // Still served, since Cleanup drops the remote preload and keeps the local one.
    EXPECT_TRUE(ResourceLoader::GetPreloadCacheSprite("Unit_Icon_1"));
    EXPECT_FALSE(ResourceLoader::GetPreloadCacheSprite(""));
}

// Goes through success, logout and failure on one engine. `errors` is shared by both runs, so the
// final 1 also shows that the failure was reported once.
TEST_F(LoaderTest, RemotePreloadFillsTheCacheOrNowReportsItsFailure)
{
    loader->Initialize();
    int errors = 0;
    PreloadRemote([&] { ++errors; });
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(ResourceLoader::PreloadCompleted());
    // The local preload holds this id at width 128; 160 shows that the remote cache is consulted
    // first.
    EXPECT_EQ(ResourceLoader::GetPreloadCacheSprite("Unit_Icon_1")->width, 160.0f);
    // The preload is one load by label, so it keeps one handle however many sprites carry that
    // label.
    EXPECT_EQ(ResourceLoader::LoadOperationHandleCount(), 1u);

    ResourceLoader::Cleanup();
    EXPECT_FALSE(ResourceLoader::PreloadCompleted());
    // With the remote cache gone, the packaged picture of width 128 shows through again.
    EXPECT_EQ(ResourceLoader::GetPreloadCacheSprite("Unit_Icon_1")->width, 128.0f);
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);

    // The failure is attached to the label, the key the remote preload asks for.
    catalogue.InjectFailure(RemoteCatalogue::Operation::LoadAssets, "Preload-Sprite");
    PreloadRemote([&] { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(ResourceLoader::PreloadCompleted());
    EXPECT_TRUE(engine.Log().Contains("the remote preload of \"Preload-Sprite\" failed"));
    // A failed preload has to give its handle back too, or it would be held with no sprites to
    // show for it.
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
}

// The rows share one catalogue and depend on their order. The failed update leaves "h1" unapplied,
// so the next row can still fetch it; once that row succeeds, the last row gets the same hash and
// has nothing to update.
TEST_F(LoaderTest, CatalogueSetUpBranches)
{
    using Op = RemoteCatalogue::Operation;
    struct Case {
        char const* name;
        bool injectCheck;
        char const* list;
        bool injectUpdate;
        int errors;
        // Requests that reach the transport: 0 when the check itself is made to fail, 1 for the
        // check alone, 2 when the catalogue file is fetched as well.
        std::size_t posts;
    };
    constexpr char const* changed = R"({"catalogues": [{"id": "main", "hash": "h1", "file": "main.json"}]})";
    std::vector<Case> cases {
        { "check fails", true, nullptr, false, 1, 0 },
        { "check answer broken", false, "[1, 2", false, 1, 1 },
        { "update fails", false, changed, true, 1, 1 },
        { "update succeeds", false, changed, false, 0, 2 },
        { "nothing to update: no update request", false, changed, false, 0, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Failures injected for one row would otherwise still be in force for the next.
        catalogue.ClearFailures();
        transport->ClearPosted();
        if (c.injectCheck)
            catalogue.InjectFailure(Op::CheckForUpdates);
        if (c.injectUpdate)
            catalogue.InjectFailure(Op::UpdateCatalogs, "main");
        if (c.list)
            transport->Script(http::FakeReply::Ok(c.list));
        // Only the row that expects two requests gets a second reply, the catalogue file itself.
        if (c.posts == 2)
            transport->Script(http::FakeReply::Ok(R"({"assets": []})"));
        int errors = 0;
        loader->StartRoutine(ResourceLoader::SetupRemoteCatalogue([&] { ++errors; }));
        // Enough frames for the check and the update to finish one after the other.
        Step(8);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(transport->Posted().size(), c.posts);
        EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
    }
}

// The reply never comes, so the routine is stopped in the middle of its wait. Destroying its owner
// must still release the handle it holds at that point.
TEST_F(LoaderTest, ARoutineCancelledWithItsOwnerLeavesNoHandle)
{
    auto& ownerObject = engine.CreateObject("Login");
    auto& owner = ownerObject.AddComponent<Holder>();
    transport->Script(http::FakeReply::NeverCompletes());
    owner.StartRoutine(ResourceLoader::SetupRemoteCatalogue());
    Step(3);
    EXPECT_EQ(catalogue.UnreleasedHandles(), 1u);
    engine.Destroy(ownerObject);
    Step();
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
}

}

namespace {

// Reads the file as it stands in the source tree. A file that cannot be opened yields an empty
// string and no error at this point.
std::string ShippedCatalogueFile(std::string const& name)
{
    std::ifstream file(std::string(BRENMAR_SOURCE_DIR) + "/assets/catalogue/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The login's asset steps over the shipped package and catalogue files.
TEST(LoginAssetSteps, ThePackageAndTheShippedCatalogueServeEveryIconKind)
{
    Engine engine;
    engine.Log().SetEcho(false);
    auto transport = std::make_shared<http::FakeTransport>();
    platform::engine::GameService<RemoteCatalogue>(engine).SetTransport(transport);
    // Replies are used in the order of the requests: the list of catalogues first, then the file
    // that the list names.
    transport->Script(http::FakeReply::Ok(ShippedCatalogueFile("catalogue.json")));
    transport->Script(http::FakeReply::Ok(ShippedCatalogueFile("remote_main.json")));
    auto& loader = engine.CreateObject("ResourceLoader").AddComponent<ResourceLoader>();

    // The order follows the login: the package first, then the catalogue set-up, then the remote
    // preload, which can find labelled sprites only once the catalogue knows its entries.
    loader.Initialize();
    int errors = 0;
    loader.StartRoutine(ResourceLoader::SetupRemoteCatalogue([&] { ++errors; }));
    engine::StepFrames(engine, 8);
    loader.StartRoutine(ResourceLoader::PreloadRemoteAssets([&] { ++errors; }));
    engine::StepFrames(engine, 3);
    // The one counter serves both routines, so 0 means that neither the set-up nor the preload
    // failed.
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(ResourceLoader::PreloadCompleted());
    EXPECT_EQ(engine.Log().Count(LogLevel::Error), 0u);

    // Packaged icons, the remote-only one and the remote picture that overrides a packaged one.
    for (auto [type, id] : std::vector<std::pair<AssetType, std::string>> { { AssetType::SkillIcon, "Skill_Icon_2001" },
             { AssetType::EquipIcon, "Equip_Icon_3001" }, { AssetType::CostumeIcon, "Costume_Icon_1" }, { AssetType::FavoriteIcon, "FavoriteIcon_01" },
             { AssetType::TreasureBoxIcon, "TreasureBox_Icon_Gold" }, { AssetType::UnitIcon, "Unit_Icon_1012" } }) {
        EXPECT_TRUE(ResourceLoader::GetPreloadCacheSprite(id)) << id;
        // Goes through the public entry as well as the cache. The name must equal the id and that
        // alone would not prove a hit, since a renamed default passes too; the cache check above
        // does.
        auto sprite = ResourceLoader::GetSprite(type, id);
        ASSERT_TRUE(sprite) << id;
        EXPECT_EQ(sprite->name, id);
    }
    auto overridden = ResourceLoader::GetSprite(AssetType::UnitIcon, "Unit_Icon_1001");
    ASSERT_TRUE(overridden);
    EXPECT_EQ(overridden->width, 160.0f);

    std::vector<std::string> loaded;
    auto keep = [&](SpritePtr sprite) { loaded.push_back(sprite ? sprite->name : "none"); };
    ResourceLoader::GetSpriteAsync(AssetType::UnitStanding, "Unit_Standing_1001", &loader, keep);
    ResourceLoader::GetSpriteAsync(AssetType::UnitStanding, std::string(ResourceLoader::BrenmarUnitStandingAssetId()), &loader, keep);
    ResourceLoader::GetSpriteAsync(AssetType::RaidTitle, "Raid_Title_1", &loader, keep);
    // The table gives the common part, "Icon_Tutorial_Rank", and the picture's own suffix is
    // appended, making "Icon_Tutorial_Rank_1".
    ResourceLoader::GetSpriteAsync(AssetType::HelpImage, *ResourceLoader::GetTutorialAssetId(HelpImageId::Rank) + "_1", &loader, keep);
    engine::StepFrames(engine, 2);
    // Package and catalogue loads do not finish in the order they were asked for, so the names are
    // sorted before they are compared.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::string> { "Character_Unit_0", "Icon_Tutorial_Rank_1", "Raid_Title_1", "Unit_Standing_1001" }));

    bool played = false;
    Brenmar::TemplateComponents::Register(engine);
    std::shared_ptr<assets::ObjectTemplate const> bgm;
    // Background music is requested as an object template here. The audio clip entry answers this
    // type with its default at once, so it could not deliver it.
    ResourceLoader::GetAssetAsync<assets::ObjectTemplate>(AssetType::AudioBgm, "Audio_Bgm_Home", &loader,
        [&](std::shared_ptr<assets::ObjectTemplate const> description) { bgm = std::move(description); played = true; });
    engine::StepFrames(engine, 1);
    ASSERT_TRUE(played);
    ASSERT_TRUE(bgm);

    ResourceLoader::Cleanup();
    // Completion needs both preloads, so dropping the remote one is enough to make this false.
    EXPECT_FALSE(ResourceLoader::PreloadCompleted());
}

}

/*
 * Exercises the local store end to end against small package folders written to the temporary
 * directory. The fixture writes asset files with good and broken entries and opens them in the
 * engine's own store, so engine.Step() drives the asynchronous loads as in normal running. The
 * tests then check indexing, folder listing, frame timing and template building, using the
 * engine's log to see why entries were refused. Two tests stand apart from the fixture: the table
 * of id and path checks, and a read of the default package.
 */
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/assets/AssetKey.h"
#include "platform/assets/ComponentReaders.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using namespace platform::assets;
using platform::engine::Engine;

namespace {

// A package folder of its own per test, removed afterwards.
struct PackageFolder {
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for folders made within one process.
    PackageFolder()
        : root(std::filesystem::temp_directory_path() / ("brenmar_package_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
    {
        std::filesystem::create_directories(root);
    }
    ~PackageFolder() { std::filesystem::remove_all(root); }

    void Write(std::string const& relative, std::string const& text) const
    {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store reads it.
        std::ofstream(path) << text;
    }

    static inline int counter = 0;
    std::filesystem::path root;
};

// The package mixes readable entries with a sprite lacking its size, a clip of zero samples and a
// file that is not JSON, so that one opening covers both indexing and skipping.
struct LocalStoreTest : ::testing::Test {
    LocalStoreTest()
    {
        engine.Log().SetEcho(false);
        package.Write("Textures/Unit/Icon/icons.json", R"({"assets": [
            {"name": "Icon_Unit_1", "type": "Sprite", "width": 128, "height": 128},
            {"name": "Icon_Unit_2", "type": "Sprite", "width": 128, "height": 96},
            {"name": "Voice_1", "type": "AudioClip", "samples": 44100, "frequency": 44100},
            {"name": "Broken", "type": "Sprite"},
            {"name": "Silent", "type": "AudioClip", "samples": 0, "frequency": 44100}]})");
        package.Write("Textures/Unit/Icon/Big/big.json", R"({"assets": [{"name": "Icon_Big", "type": "Sprite", "width": 512, "height": 512}]})");
        package.Write("Textures/bad.json", "{ not json");
        package.Write("Audios/Bgm/bgm.json", R"({"assets": [
            {"name": "Loop", "type": "AudioClip", "samples": 88200, "frequency": 44100},
            {"name": "Audio_Bgm_Home", "type": "Template", "root": {
                "components": [{"type": "NoSuchComponent"}],
                "children": [
                    {"name": "Loop", "components": [{"type": "AudioSource", "clip": "Audios/Bgm/Loop", "loop": true, "volume": 0.5, "group": "BGM"}]},
                    {"name": "Spark", "active": false, "components": [{"type": "ParticleSystem", "duration": 1, "startDelay": [0, 0.2], "startLifetime": [0.5, 0.8], "startColor": [1, 0.5, 0, 0.25]}]}]}}]})");
        // Creating the service has already opened the default package; this call drops that index
        // and leaves only the assets written above.
        store.OpenPackage(package.root);
    }

    Engine engine;
    PackageFolder package;
    // Declared after `engine` because its initializer uses it; members are initialized in
    // declaration order.
    LocalStore& store = platform::engine::GameService<LocalStore>(engine);
};

TEST_F(LocalStoreTest, IndexesEntriesUnderTheirFileFolderAndSkipsWhatCannotBeRead)
{
    auto icon = store.Load("Textures/Unit/Icon/Icon_Unit_2");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Kind(), AssetKind::Sprite);
    auto sprite = icon->As<ui::Sprite>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "Icon_Unit_2");
    EXPECT_EQ(sprite->height, 96.0f);
    EXPECT_FALSE(icon->As<audio::AudioClip>()); // the type of a loaded asset is kept

    // Refused entries must not stop the good ones beside them in the same file from being indexed,
    // which the load of Icon_Unit_2 above shows.
    EXPECT_FALSE(store.Has("Textures/Unit/Icon/Broken"));
    EXPECT_FALSE(store.Has("Textures/Unit/Icon/Silent"));
    EXPECT_TRUE(engine.Log().Contains("sprite 'Broken' needs a width and a height"));
    EXPECT_TRUE(engine.Log().Contains("'Silent' has no length"));
    EXPECT_TRUE(engine.Log().Contains("bad.json' is not an asset file"));

    EXPECT_FALSE(store.Load("Textures/Unit/Icon/Missing"));
    EXPECT_TRUE(engine.Log().Contains("no asset at 'Textures/Unit/Icon/Missing'"));
}

TEST_F(LocalStoreTest, LoadAllTakesOneKindOfOneFolderWithoutItsSubFolders)
{
    std::vector<std::string> names;
    for (auto const& asset : store.LoadAll("Textures/Unit/Icon", AssetKind::Sprite))
        names.push_back(asset->Name());
    // Voice_1 lies in the same folder but is of another kind, and Icon_Big is a sprite one folder
    // deeper, so both are left out.
    EXPECT_EQ(names, (std::vector<std::string> { "Icon_Unit_1", "Icon_Unit_2" }));
    EXPECT_TRUE(store.LoadAll("Textures/Nothing", AssetKind::Sprite).empty());
}

TEST_F(LocalStoreTest, AsynchronousLoadsCompleteOnTheNextFrame)
{
    auto found = store.LoadAsync("Audios/Bgm/Loop");
    auto missing = store.LoadAsync("Audios/Bgm/Nope");
    int called = 0;
    // Registered while the load is still pending, so it is queued and must run exactly once when
    // the step settles it.
    found.OnCompleted([&](AsyncOperation const&) { ++called; });
    EXPECT_FALSE(found.IsDone());
    engine.Step(engine::TestFrameSeconds);
    EXPECT_EQ(called, 1);
    ASSERT_TRUE(found.Succeeded());
    // 88200 samples at 44100 per second last 2 seconds.
    EXPECT_EQ(found.ResultAs<audio::AudioClip>()->Length(), 2.0f);
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Succeeded());
    // A failed load still counts as done, so callers have to check Succeeded() before using the
    // result.
    EXPECT_FALSE(missing.Result());
}

TEST_F(LocalStoreTest, UnloadingUnusedAssetsIsCountedAndCompletesOnTheNextFrame)
{
    auto unload = Resources::UnloadUnusedAssets();
    // An empty path is also what an operation with nothing to load carries in the queue. This load
    // must fail all the same, which shows that the `loads` flag decides and not the path.
    auto empty = store.LoadAsync("");
    EXPECT_FALSE(unload.IsDone());
    engine.Step(engine::TestFrameSeconds);
    EXPECT_TRUE(unload.Succeeded());
    EXPECT_FALSE(empty.Succeeded());
    EXPECT_EQ(Resources::UnloadUnusedAssetsCount(), 1u);
}

TEST_F(LocalStoreTest, TemplatesBuildObjectsAndComponentsFromData)
{
    auto asset = store.Load("Audios/Bgm/Audio_Bgm_Home");
    ASSERT_TRUE(asset);
    auto description = asset->As<ObjectTemplate>();
    ASSERT_TRUE(description);
    auto& parent = engine.CreateObject("Manager");
    auto* root = description->Instantiate(engine, &parent);
    ASSERT_TRUE(root);
    // The root in the data has no name of its own, so the object takes the template's.
    EXPECT_EQ(root->Name(), "Audio_Bgm_Home");
    EXPECT_EQ(root->Parent(), &parent);
    // The unknown component is reported in the log, and the children are still built, as the
    // checks below show.
    EXPECT_TRUE(engine.Log().Contains("no reader for component type 'NoSuchComponent'"));

    auto* source = root->Find("Loop")->GetComponent<audio::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Clip()->Name(), "Loop");
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Volume(), 0.5f);
    EXPECT_EQ(source->OutputGroup(), "BGM");

    auto* spark = root->Find("Spark");
    EXPECT_FALSE(spark->ActiveSelf());
    // The object is inactive, so the plain search passes over its particle system and only the one
    // including inactive objects finds it.
    EXPECT_TRUE(root->GetComponentsInChildren<anim::ParticleSystem>().empty());
    auto systems = root->GetComponentsInChildren<anim::ParticleSystem>(engine::IncludeInactive::Yes);
    ASSERT_EQ(systems.size(), 1u);
    // 2.0 is the duration 1 plus the longest delay 0.2 plus the longest lifetime 0.8.
    EXPECT_EQ(systems[0]->LongestPlayTime(), 2.0f);
    EXPECT_EQ(systems[0]->Main().startColor.a, 0.25f);

    // A second copy is a fresh one.
    auto* second = description->Instantiate(engine);
    ASSERT_TRUE(second);
    EXPECT_NE(second, root);
}

TEST(AssetKeyTest, RefusesIdsThatLeaveTheirFolder)
{
    struct Case {
        std::string_view id;
        bool safeId;
        bool safePath;
    };
    // "a/b" is the one case where the two checks differ: the slash is refused in an id but
    // separates two valid parts in a path. The last case gives its length explicitly, because a
    // view made from the plain literal would end at the NUL and hold just "a".
    for (auto const& c : std::vector<Case> {
             { "Icon_Unit_1", true, true },
             { "Banner 01", true, true },
             { "", false, false },
             { "../secret", false, false },
             { "..", false, false },
             { "a/b", false, true },
             { "/etc/passwd", false, false },
             { "a//b", false, false },
             { "a\\b", false, false },
             { std::string_view("a\0b", 3), false, false },
         }) {
        EXPECT_EQ(AssetKey::IsSafeId(c.id), c.safeId) << c.id;
        EXPECT_EQ(AssetKey::IsSafePath(c.id), c.safePath) << c.id;
    }
}

// Reads whatever folder the setting or the environment names, so the result depends on where the
// test runs.
TEST(LocalStorePackageTest, TheShippedPackageReadsWithoutErrors)
{
    Engine engine;
    engine.Log().SetEcho(false);
    auto& store = platform::engine::GameService<LocalStore>(engine);
    // Without this check an empty folder would pass, since it logs no errors either.
    EXPECT_GT(store.Count(), 0u);
    EXPECT_EQ(engine.Log().Count(LogLevel::Error), 0u);
}

}

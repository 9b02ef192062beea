/*
 * Tests how scene singletons are found, cached, deduplicated and lost, using small components in
 * scenes built by registered functions. Each test has its own engine, and the cache belongs to the
 * engine, so nothing carries over between tests. Load adds a scene and runs one frame, after which
 * the creation steps of active objects have run and destroyed objects are gone.
 */
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "foundation/inhouse/SingletonSceneBehaviourDontDestory.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform::engine;

namespace {

struct MenuController : Pellorin::SingletonSceneBehaviour<MenuController> {
    int id = 0;
};
// A stand-in for the battle's manager: a singleton of the "Battle" scene.
struct BattleManager : Pellorin::SingletonSceneBehaviour<BattleManager> { };
struct Kept : Pellorin::SingletonSceneBehaviourDontDestory<Kept> { };

struct SingletonTest : ::testing::Test {
    SingletonTest()
    {
        engine.Log().SetEcho(false);
        engine.RegisterScene("Main", [](Engine& e, Scene&) {
            e.CreateObject("MenuController").AddComponent<MenuController>().id = 1;
            e.CreateObject("Kept").AddComponent<Kept>();
        });
        engine.RegisterScene("Battle", [](Engine& e, Scene&) { e.CreateObject("BattleManager").AddComponent<BattleManager>(); });
        engine.RegisterScene("Extra", [](Engine& e, Scene&) {
            auto& copy = e.CreateObject("SecondMenu");
            // With this child, the root count of 0 checked later shows that the whole tree went.
            e.CreateObject("Child", &copy);
            copy.AddComponent<MenuController>().id = 2;
        });
    }
    void Load(char const* name)
    {
        // Additive keeps the scenes already loaded, so two copies can meet.
        engine.LoadScene(name, LoadSceneMode::Additive, MakeActive::No);
        engine.Step(TestFrameSeconds);
    }
    Engine engine;
};

}

TEST_F(SingletonTest, IsValidIsFalseUntilTheCreationStepFillsTheCache)
{
    EXPECT_FALSE(MenuController::IsValid()) << "nothing cached from an earlier engine";
    engine.RegisterScene("Late", [](Engine& e, Scene&) {
        auto& object = e.CreateObject("Sleeping");
        // Inactive, so the creation step waits until the object is switched on.
        object.SetActive(false);
        object.AddComponent<MenuController>();
    });
    Load("Late");
    EXPECT_FALSE(MenuController::IsValid()) << "an object whose creation step has not run is not found";
    EXPECT_EQ(MenuController::Instance(), nullptr);
    // Activation runs the creation step at once; there OnCreate calls Instance, which fills the
    // cache without a further frame.
    engine.FindObject("Late:Sleeping")->SetActive(true);
    EXPECT_TRUE(MenuController::IsValid());
}

TEST_F(SingletonTest, ASecondCopyLosesItsWholeObjectAndTheFirstStays)
{
    Load("Main");
    ASSERT_TRUE(MenuController::IsValid());
    MenuController* first = MenuController::Instance();
    Load("Extra");
    Ref<SceneObject> second = engine.FindObject("Extra:SecondMenu");
    EXPECT_FALSE(second) << "the duplicate's object is gone at the end of its first frame";
    EXPECT_EQ(engine.FindLoadedScene("Extra")->RootCount(), 0u);
    EXPECT_EQ(MenuController::Instance(), first);
    EXPECT_EQ(MenuController::Instance()->id, 1);
    EXPECT_TRUE(engine.Log().Lines().empty()) << "removed silently";
}

TEST_F(SingletonTest, OfTwoCopiesInOneSceneTheOneFoundFirstSurvives)
{
    // As A is found first, both creation steps see A as the instance, and B destroys its own
    // object.
    engine.RegisterScene("Twice", [](Engine& e, Scene&) {
        e.CreateObject("A").AddComponent<MenuController>().id = 1;
        e.CreateObject("B").AddComponent<MenuController>().id = 2;
    });
    Load("Twice");
    EXPECT_EQ(engine.FindObjectsOfType<MenuController>().size(), 1u);
    ASSERT_TRUE(MenuController::IsValid());
    EXPECT_EQ(MenuController::Instance()->id, 1);
}

TEST_F(SingletonTest, AfterTheBattleSceneUnloadsTheManagerIsGone)
{
    Load("Main");
    Load("Battle");
    EXPECT_TRUE(BattleManager::IsValid());
    bool unloaded = false;
    engine.UnloadScene("Battle", [&] { unloaded = true; });
    engine.Step(TestFrameSeconds);
    ASSERT_TRUE(unloaded);
    // The unload destroys the manager, whose OnDestroy empties the cache; Instance then searches
    // again and finds none.
    EXPECT_FALSE(BattleManager::IsValid());
    EXPECT_EQ(BattleManager::Instance(), nullptr);
    EXPECT_TRUE(MenuController::IsValid()) << "the first scene's managers stay";
}

TEST_F(SingletonTest, TheDontDestroyVariantSurvivesAReplacingLoad)
{
    Load("Main");
    // Single replaces the loaded scenes. Kept stays because its creation step marked its object to
    // live through scene loads.
    engine.LoadScene("Battle", LoadSceneMode::Single, MakeActive::Yes);
    engine.Step(TestFrameSeconds);
    EXPECT_TRUE(Kept::IsValid());
    EXPECT_FALSE(MenuController::IsValid()) << "an ordinary singleton goes with its scene";
    // Kept has no OnDestroy to clear the cache, so this checks the weak handle alone.
    Ref<SceneObject> kept = &Kept::Instance()->Object();
    engine.Destroy(*kept);
    engine.Step(TestFrameSeconds);
    EXPECT_FALSE(Kept::IsValid()) << "the dead cache reads as empty";
}

/*
 * Checks that the registry keys services by type, swaps and removes them, and tears them down in a
 * fixed order. The first test runs a table of register and remove steps and compares what each
 * look-up then gives. The other two use services whose destructors write to a shared log, so the
 * order of deaths and what each dying service could still see become strings to compare. Each log
 * is declared before the registry or engine it watches, because lines may still arrive while that
 * is being destroyed.
 */
#include "platform/engine/ServiceRegistry.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

using namespace platform::engine;

namespace first {
// Shares its name with the Clock in the other namespace, so only the type itself can tell the two
// services apart.
struct Clock {
    int id = 0;
};
}
namespace second {
struct Clock {
    int id = 0;
};
}

namespace {

struct NeverRegistered { };

// One step of a case: register (a new service with `id`), or remove (id 0),
// the first or the second Clock.
struct Change {
    bool second;
    int id;
};

struct RegistryCase {
    char const* name;
    std::vector<Change> changes;
    int first;  // what Get<first::Clock> then gives (its id, 0 for none)
    int second; // the same for second::Clock
};

// Takes either Clock; 0 stands for no service, so the cases register only non-zero ids.
int IdOf(auto const* clock) { return clock ? clock->id : 0; }

TEST(ServiceRegistry, RegisterReplaceRemoveAndLookUp)
{
    std::vector<RegistryCase> const cases = {
        { "nothing registered", {}, 0, 0 },
        { "a registered type is found", { { false, 1 } }, 1, 0 },
        { "the same name in another namespace is another type", { { true, 2 } }, 0, 2 },
        { "both side by side", { { false, 1 }, { true, 2 } }, 1, 2 },
        { "a second registration replaces the first", { { false, 1 }, { false, 3 } }, 3, 0 },
        { "removal leaves the other type", { { false, 1 }, { true, 2 }, { false, 0 } }, 0, 2 },
        { "removing what was never there changes nothing", { { true, 0 }, { false, 1 } }, 1, 0 },
        { "registered again after removal", { { false, 1 }, { false, 0 }, { false, 4 } }, 4, 0 },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        // Run each case on a registry that has looked up other types, and on a fresh one.
        for (bool warm : { false, true }) {
            ServiceRegistry registry;
            // Warming leaves both slots present but empty, while a fresh registry has no entries
            // yet and answers through the bounds check in Get.
            if (warm) {
                registry.Set(std::make_shared<first::Clock>(first::Clock { 9 }));
                registry.Set(std::make_shared<second::Clock>(second::Clock { 9 }));
                registry.Set<first::Clock>(nullptr);
                registry.Set<second::Clock>(nullptr);
            }
            for (auto const& change : test.changes) {
                // The conditional yields a shared_ptr of the right Clock even when the id is 0, so
                // Set deduces its type and the empty pointer removes the service.
                if (change.second)
                    registry.Set(change.id ? std::make_shared<second::Clock>(second::Clock { change.id }) : nullptr);
                else
                    registry.Set(change.id ? std::make_shared<first::Clock>(first::Clock { change.id }) : nullptr);
            }
            EXPECT_EQ(IdOf(registry.Get<first::Clock>()), test.first);
            EXPECT_EQ(IdOf(registry.Get<second::Clock>()), test.second);
            EXPECT_EQ(registry.Get<first::Clock const>(), registry.Get<first::Clock>()) << "const names the same service";
            EXPECT_EQ(registry.Get<NeverRegistered>(), nullptr);
        }
    }
}

// A service that notes, when it dies, whether the registry still gives it.
struct Dying {
    Dying(ServiceRegistry& registry, std::vector<std::string>& log, std::string name)
        : registry(registry)
        , log(log)
        , name(std::move(name))
    {
    }
    // Runs inside the reset in Set, after the exchange: when "old" dies the slot already holds
    // "kept", so the comparison fails and "old gone" is logged.
    ~Dying() { log.push_back(name + (registry.Get<Dying>() == this ? " found itself" : " gone")); }
    ServiceRegistry& registry;
    std::vector<std::string>& log;
    std::string name;
};

TEST(ServiceRegistry, AReplacedOrRemovedServiceDiesOnceItsSlotMovedOn)
{
    std::vector<std::string> log;
    ServiceRegistry registry;
    registry.Set(std::make_shared<Dying>(registry, log, "old"));
    auto kept = std::make_shared<Dying>(registry, log, "kept");
    registry.Set(kept);
    EXPECT_EQ(log, std::vector<std::string>({ "old gone" })) << "replaced: freed at once, not itself any more";
    registry.Set<Dying>(nullptr);
    EXPECT_TRUE(log.size() == 1 && registry.Get<Dying>() == nullptr) << "removed, but shared: lives on with its other owner";
    kept.reset();
    EXPECT_EQ(log, std::vector<std::string>({ "old gone", "kept gone" }));
    EXPECT_EQ(registry.GetOrCreate<first::Clock>().id, 0) << "made on first use";
    registry.GetOrCreate<first::Clock>().id = 5;
    EXPECT_EQ(registry.GetOrCreate<first::Clock>().id, 5) << "made once";
}

// Services that note, when torn down, their name and which of the others are still there.
template<int N>
struct Torn {
    // Each Torn<N> has its own pointer, so the test sets all four, including that of Torn<4>,
    // which is made only during teardown.
    static inline std::vector<std::string>* log = nullptr;
    ~Torn()
    {
        std::string line = std::to_string(N) + ":";
        auto* engine = GameEngine();
        line += InstalledService<Torn<1>>() ? "1" : "-";
        line += InstalledService<Torn<2>>() ? "2" : "-";
        line += InstalledService<Torn<3>>() ? "3" : "-";
        // The expected lines carry no such suffix, so comparing them whole also proves that the
        // scene object can no longer be found.
        line += engine && engine->FindObjectByName("Scene object") ? " objects" : "";
        log->push_back(line);
        // A dying service may still make another; it is freed too.
        if (N == 2 && engine)
            GameService<Torn<4>>(*engine);
    }
};

struct NotesServices : Component {
    std::vector<std::string>* log = nullptr;
    void OnDestroy() override { log->push_back(InstalledService<Torn<1>>() ? "object: services there" : "object: services gone"); }
};

TEST(ServiceRegistry, TeardownKeepsItsOrderAndEachSeesOnlyThoseStillAlive)
{
    // The order of a std::map keyed by type_index: the registry's teardown order until now.
    std::vector<std::string> expected;
    {
        // How type_index orders types is up to the implementation, so the order is computed here
        // instead of written down; walking the map backwards gives the greatest first, as Clear
        // sorts.
        std::map<std::type_index, std::string> reference { { typeid(Torn<1>), "1" }, { typeid(Torn<2>), "2" }, { typeid(Torn<3>), "3" } };
        for (auto it = reference.rbegin(); it != reference.rend(); ++it)
            expected.push_back(it->second);
    }
    std::vector<std::string> log;
    Torn<1>::log = Torn<2>::log = Torn<3>::log = Torn<4>::log = &log;
    {
        Engine engine;
        engine.Log().SetEcho(false);
        engine.CreateObject("Scene object").AddComponent<NotesServices>().log = &log;
        GameService<Torn<2>>(engine);
        GameService<Torn<3>>(engine);
        GameService<Torn<1>>(engine);
    }
    // One line from the scene object, three from the services made above and one from Torn<4>;
    // asserted because the checks below index the log.
    ASSERT_EQ(log.size(), 5u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0], "object: services there") << "scenes go before the services";
    std::string alive = "123";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        int const n = std::stoi(expected[i]);
        // Struck out before comparing, since a dying service has already left its own slot. Were
        // the order 3, 2, 1, the lines would be 3:12-, 2:1-- and 1:---.
        alive[static_cast<std::size_t>(n - 1)] = '-';
        EXPECT_EQ(log[i + 1], expected[i] + ":" + alive) << "torn down " << i + 1 << "th";
    }
    EXPECT_EQ(log[4].substr(0, 2), "4:") << "what a dying service made is freed too";
}

}

/*
 * Drives the catalogue frame by frame, first against scripted replies and then against a loopback
 * HTTP server. The fixture joins an engine, its catalogue service and a fake transport; tests
 * script replies in the order the requests will be posted, start operations and step the engine
 * through Run until their handles are done. CheckAndUpdate supplies the applied content from which
 * the later fixture tests start. The fixture tests end by expecting no unreleased handles, so each
 * operation they start must be released.
 */
#include "platform/assets/RemoteCatalogue.h"

#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/FakeTransport.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>
#include <thread>

using namespace platform;
using namespace platform::assets;
using platform::engine::Engine;
using namespace std::chrono_literals;
using Op = RemoteCatalogue::Operation;

namespace {

// A file that cannot be opened gives an empty string, which the HTTP test's server answers with
// 404.
std::string ReadCatalogueFile(std::string const& name)
{
    std::ifstream file(std::string(BRENMAR_SOURCE_DIR) + "/assets/catalogue/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

constexpr char const* List = R"({"catalogues": [{"id": "main", "hash": "h1", "file": "main.json"}]})";
// Three of the four entries carry "Preload-Sprite", but only two of those are sprites, so a sprite
// load by that label has to return 2.
constexpr char const* Main = R"({"assets": [
    {"name": "Unit_Standing_1001", "type": "Sprite", "width": 512, "height": 1024},
    {"name": "Preload_A", "type": "Sprite", "width": 64, "height": 64, "labels": ["Preload-Sprite"]},
    {"name": "Preload_B", "type": "Sprite", "width": 64, "height": 64, "labels": ["Preload-Sprite", "Other"]},
    {"name": "Voice_1_0", "type": "AudioClip", "samples": 44100, "frequency": 44100, "labels": ["Preload-Sprite"]}]})";

struct CatalogueTest : ::testing::Test {
    CatalogueTest()
    {
        // The failures provoked here log errors on purpose; the lines can still be searched
        // through Contains.
        engine.Log().SetEcho(false);
        catalogue.SetBaseUrl("http://content.test/catalogue");
        // Set before the first fetch, so GetTransport never makes the curl transport in these
        // tests.
        catalogue.SetTransport(transport);
    }

    template<typename Done>
    bool Run(Done&& done)
    {
        // Tests assert on the returned value, so a handle that does not finish ends the test
        // before its result is read.
        return engine::RunUntil(engine, 20, std::forward<Done>(done));
    }

    // Check and update with the two files answered as given.
    void CheckAndUpdate(char const* list = List, char const* main = Main)
    {
        // Scripted before the call because the catalogue posts its request inside the call, not on
        // a later step.
        transport->Script(http::FakeReply::Ok(list));
        auto check = catalogue.CheckForCatalogUpdates();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Run([&] { return check.IsDone(); }));
        ASSERT_TRUE(check.Succeeded());
        transport->Script(http::FakeReply::Ok(main));
        auto update = catalogue.UpdateCatalogs(check.Operation()->Catalogues());
        ASSERT_TRUE(Run([&] { return update.IsDone(); }));
        // Both handles are given back, so the count of unreleased handles is 0 again when the
        // test's own part begins.
        catalogue.Release(check);
        catalogue.Release(update);
    }

    // Declared first, so it exists before the service is asked for and is destroyed after the
    // other members.
    Engine engine;
    std::shared_ptr<http::FakeTransport> transport = std::make_shared<http::FakeTransport>();
    RemoteCatalogue& catalogue = platform::engine::GameService<RemoteCatalogue>(engine);
};

TEST_F(CatalogueTest, CheckListsChangedCataloguesAndUpdateAppliesThem)
{
    transport->Script(http::FakeReply::Ok(List));
    auto check = catalogue.CheckForCatalogUpdates();
    // The reply is already scripted, but an operation never settles in the frame in which it was
    // asked for.
    EXPECT_FALSE(check.IsDone());
    ASSERT_TRUE(Run([&] { return check.IsDone(); }));
    // No hash has been applied yet, so the one listed catalogue counts as changed.
    EXPECT_EQ(check.Operation()->Catalogues(), std::vector<std::string> { "main" });
    // The base address was set without a trailing slash; the catalogue adds it before the list's
    // file name.
    EXPECT_EQ(transport->Posted().at(0).url, "http://content.test/catalogue/catalogue.json");

    transport->Script(http::FakeReply::Ok(Main));
    auto update = catalogue.UpdateCatalogs({ "main" });
    ASSERT_TRUE(Run([&] { return update.IsDone(); }));
    EXPECT_TRUE(update.Succeeded());
    EXPECT_EQ(catalogue.EntryCount(), 4u);
    catalogue.Release(check);
    catalogue.Release(update);

    // Same hash again: nothing to update.
    transport->Script(http::FakeReply::Ok(List));
    // The update stored h1 as the applied hash of "main", and the list still says h1.
    auto again = catalogue.CheckForCatalogUpdates();
    ASSERT_TRUE(Run([&] { return again.IsDone(); }));
    EXPECT_TRUE(again.Succeeded());
    EXPECT_TRUE(again.Operation()->Catalogues().empty());
    catalogue.Release(again);
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
}

TEST_F(CatalogueTest, LoadsHoldTheirAssetsUntilEachHandleIsReleasedOnce)
{
    CheckAndUpdate();
    auto first = catalogue.LoadAsset("Unit_Standing_1001");
    auto second = catalogue.LoadAsset("Unit_Standing_1001");
    auto label = catalogue.LoadAssets("Preload-Sprite", AssetKind::Sprite);
    // The three loads need no replies, as they are answered from the applied entries in memory.
    ASSERT_TRUE(Run([&] { return first.IsDone() && second.IsDone() && label.IsDone(); }));
    ASSERT_TRUE(first.Succeeded());
    EXPECT_EQ(first.ResultAs<ui::Sprite>()->height, 1024.0f);
    // Each load counts for itself, so two handles on one key make 2.
    EXPECT_EQ(catalogue.ReferenceCount("Unit_Standing_1001"), 2);

    // The label load takes the sprites only.
    ASSERT_EQ(label.Operation()->Results().size(), 2u);
    EXPECT_EQ(catalogue.ReferenceCount("Preload_A"), 1);
    // The clip carries the label too, but its kind differs from the one asked for, so the load
    // neither returns nor counts it.
    EXPECT_EQ(catalogue.ReferenceCount("Voice_1_0"), 0);

    catalogue.Release(first);
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(catalogue.ReferenceCount("Unit_Standing_1001"), 1);
    catalogue.Release(first); // a second release changes nothing
    EXPECT_TRUE(engine.Log().Contains("already released"));
    EXPECT_EQ(catalogue.ReferenceCount("Unit_Standing_1001"), 1);
    // The second handle held the last reference, taking the count from 1 to 0.
    catalogue.Release(second);
    catalogue.Release(label);
    EXPECT_EQ(catalogue.ReferenceCount("Unit_Standing_1001"), 0);
    EXPECT_EQ(catalogue.ReferenceCount("Preload_B"), 0);
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
}

TEST_F(CatalogueTest, BadAnswersAndInjectedFailuresFailTheirHandleWithALogLine)
{
    // `start` prepares the fault and begins the operation, and `logged` is a piece of text the log
    // must then contain. The lambdas capture nothing and get the fixture as their argument.
    struct Case {
        char const* name;
        std::function<AsyncOperationHandle(CatalogueTest&)> start;
        char const* logged;
    };
    std::vector<Case> cases {
        { "check: HTTP 500",
            [](CatalogueTest& t) {
                t.transport->Script(http::FakeReply::Status(500, "oops"));
                return t.catalogue.CheckForCatalogUpdates();
            },
            "HTTP status 500" },
        { "check: network error",
            [](CatalogueTest& t) {
                t.transport->Script(http::FakeReply::Error("connection refused"));
                return t.catalogue.CheckForCatalogUpdates();
            },
            "connection refused" },
        { "check: answer does not parse",
            [](CatalogueTest& t) {
                // The JSON breaks off inside the array, so parsing fails before any field is
                // looked at.
                t.transport->Script(http::FakeReply::Ok("{\"catalogues\": ["));
                return t.catalogue.CheckForCatalogUpdates();
            },
            "does not parse" },
        { "check: injected",
            [](CatalogueTest& t) {
                // No reply is scripted because an injected check posts no request.
                t.catalogue.InjectFailure(Op::CheckForUpdates);
                return t.catalogue.CheckForCatalogUpdates();
            },
            "injected failure of the check for updates" },
        { "check: a file name that climbs out",
            [](CatalogueTest& t) {
                // The path is refused before the list is replaced, so "main" is still the listed
                // catalogue in the cases that follow.
                t.transport->Script(http::FakeReply::Ok(R"({"catalogues": [{"id": "x", "hash": "1", "file": "../../secret.json"}]})"));
                return t.catalogue.CheckForCatalogUpdates();
            },
            "leaves the catalogue's folder" },
        { "update: unknown catalogue",
            [](CatalogueTest& t) { return t.catalogue.UpdateCatalogs({ "nowhere" }); }, "'nowhere' is not in the last check's list" },
        { "load: unknown key", [](CatalogueTest& t) { return t.catalogue.LoadAsset("Nope"); }, "no catalogue holds the key" },
        { "load: injected for one key",
            [](CatalogueTest& t) {
                // The key exists in the applied catalogue, so only the injection can make this
                // load fail.
                t.catalogue.InjectFailure(Op::LoadAsset, "Preload_A");
                return t.catalogue.LoadAsset("Preload_A");
            },
            "injected failure of the load of 'Preload_A'" },
        { "label: injected",
            [](CatalogueTest& t) {
                t.catalogue.InjectFailure(Op::LoadAssets, "Preload-Sprite");
                return t.catalogue.LoadAssets("Preload-Sprite", AssetKind::Sprite);
            },
            "injected failure of the load by label" },
    };
    // Applied first, so that the load cases run against real entries rather than an empty
    // catalogue.
    CheckAndUpdate();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the expected text cannot come from an earlier one.
        engine.Log().Clear();
        auto handle = c.start(*this);
        ASSERT_TRUE(Run([&] { return handle.IsDone(); }));
        EXPECT_EQ(handle.GetStatus(), AsyncOperation::Status::Failed);
        EXPECT_FALSE(handle.Result());
        EXPECT_TRUE(engine.Log().Contains(c.logged));
        catalogue.Release(handle);
        // Without this the blanket failure of "check: injected" would last into the next case,
        // which would then log the injected text instead of the one about the folder.
        catalogue.ClearFailures();
    }
    // The injected loads of this key and of its label took no reference.
    EXPECT_EQ(catalogue.ReferenceCount("Preload_A"), 0);
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
}

TEST_F(CatalogueTest, AFailedUpdateAppliesNothingAndABadEntryCostsOnlyItself)
{
    CheckAndUpdate();
    // Against the applied state, "main" moves from h1 to h2 and "extra" is new, so both are due.
    auto changed = R"({"catalogues": [{"id": "main", "hash": "h2", "file": "main.json"}, {"id": "extra", "hash": "x1", "file": "extra.json"}]})";
    transport->Script(http::FakeReply::Ok(changed));
    auto check = catalogue.CheckForCatalogUpdates();
    ASSERT_TRUE(Run([&] { return check.IsDone(); }));
    // The ids come sorted, "extra" before "main", although the list names "main" first. The
    // replies scripted below have to follow this order.
    EXPECT_EQ(check.Operation()->Catalogues(), (std::vector<std::string> { "extra", "main" }));
    // This answers "extra" and is valid; the next one answers "main" and is cut short. The update
    // must therefore drop a file it has already read.
    transport->Script(http::FakeReply::Ok(R"({"assets": []})"));
    transport->Script(http::FakeReply::Ok(R"({"assets": [)"));
    auto update = catalogue.UpdateCatalogs(check.Operation()->Catalogues());
    ASSERT_TRUE(Run([&] { return update.IsDone(); }));
    EXPECT_FALSE(update.Succeeded());
    // The four entries are those of the first update; had "main" been replaced, they would be
    // gone.
    EXPECT_EQ(catalogue.EntryCount(), 4u) << "neither catalogue was applied";
    catalogue.Release(check);
    catalogue.Release(update);

    transport->Script(http::FakeReply::Ok(changed));
    // The failed update stored no hashes, so this check reports both catalogues again. The old
    // handle was released above, so it can be overwritten.
    check = catalogue.CheckForCatalogUpdates();
    ASSERT_TRUE(Run([&] { return check.IsDone(); }));
    transport->Script(http::FakeReply::Ok(R"({"assets": [{"name": "Extra_1", "type": "Sprite", "width": 1, "height": 1}]})"));
    // The new "main" has one clip that cannot be decoded and one sprite. Together with Extra_1
    // this leaves two entries applied.
    transport->Script(http::FakeReply::Ok(R"({"assets": [
        {"name": "Voice_Silent", "type": "AudioClip", "samples": 0, "frequency": 44100},
        {"name": "Preload_A", "type": "Sprite", "width": 64, "height": 64}]})"));
    update = catalogue.UpdateCatalogs(check.Operation()->Catalogues());
    ASSERT_TRUE(Run([&] { return update.IsDone(); }));
    EXPECT_TRUE(update.Succeeded());
    EXPECT_TRUE(engine.Log().Contains("'Voice_Silent' has no length"));
    auto silent = catalogue.LoadAsset("Voice_Silent");
    auto kept = catalogue.LoadAsset("Preload_A");
    // This sprite came with the first version of "main" and is missing from the second, so the
    // update removed it.
    auto gone = catalogue.LoadAsset("Unit_Standing_1001");
    ASSERT_TRUE(Run([&] { return silent.IsDone() && kept.IsDone() && gone.IsDone(); }));
    EXPECT_FALSE(silent.Succeeded());
    EXPECT_TRUE(kept.Succeeded());
    EXPECT_FALSE(gone.Succeeded()) << "an updated catalogue replaces what it held";
    // Failed loads are released like the others, since every handle counts from its start.
    for (auto const& handle : { check, update, silent, kept, gone })
        catalogue.Release(handle);
    EXPECT_EQ(catalogue.UnreleasedHandles(), 0u);
}

// The shipped catalogue files, served by a cpp-httplib server on loopback
// through the real libcurl transport.
TEST(CatalogueOverHttpTest, ChecksUpdatesAndLoadsTheShippedCatalogue)
{
    httplib::Server server;
    // Registered for POST because the catalogue fetches with POST. The pattern takes a single file
    // name of letters, digits and underscores.
    server.Post(R"(/catalogue/([A-Za-z0-9_]+\.json))", [](httplib::Request const& request, httplib::Response& response) {
        auto text = ReadCatalogueFile(request.matches[1].str());
        // ReadAnswer accepts only status 200, so a missing file shows up as a failed operation.
        if (text.empty())
            response.status = 404;
        else
            response.set_content(text, "application/json");
    });
    // Bound before the thread starts, so the port is known when the base address is built.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    {
        // The inner scope ends the engine, and the catalogue with it, before the server is
        // stopped.
        Engine engine;
        engine.Log().SetEcho(false);
        auto& catalogue = platform::engine::GameService<RemoteCatalogue>(engine);
        auto transport = std::make_shared<http::CurlTransport>();
        catalogue.SetTransport(transport);
        catalogue.SetBaseUrl("http://127.0.0.1:" + std::to_string(port) + "/catalogue");
        auto wait = [&](AsyncOperationHandle const& handle) {
            // Real transfers take time, so each round waits on the transport and then steps one
            // frame to let the catalogue settle. The bound of 500 rounds, at 10 ms each about 5
            // seconds, keeps a lost answer from hanging the test.
            for (int round = 0; round < 500 && !handle.IsDone(); ++round) {
                transport->Wait(10ms);
                engine.Step(engine::TestFrameSeconds);
            }
            return handle.IsDone();
        };

        auto check = catalogue.CheckForCatalogUpdates();
        ASSERT_TRUE(wait(check));
        ASSERT_TRUE(check.Succeeded()) << check.Operation()->Error();
        EXPECT_EQ(check.Operation()->Catalogues(), std::vector<std::string> { "remote_main" });
        auto update = catalogue.UpdateCatalogs(check.Operation()->Catalogues());
        ASSERT_TRUE(wait(update));
        EXPECT_TRUE(update.Succeeded()) << update.Operation()->Error();
        auto preload = catalogue.LoadAssets("Preload-Sprite", AssetKind::Sprite);
        ASSERT_TRUE(wait(preload));
        EXPECT_FALSE(preload.Operation()->Results().empty());
        for (auto const& handle : { check, update, preload })
            catalogue.Release(handle);
        // A skipped entry is logged as an error too, so this also proves that each shipped entry
        // of the catalogue could be decoded.
        EXPECT_EQ(engine.Log().Count(LogLevel::Error), 0u);
    }

    // Stopping affects only a server that is already running; a stop that came too early would
    // leave join waiting for good.
    while (!server.is_running())
        std::this_thread::yield();
    server.stop();
    thread.join();
}

}

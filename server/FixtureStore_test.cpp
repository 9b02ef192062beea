#include "server/FixtureStore.h"

#include "server/AnswerStamp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace Brenmar::Server {
namespace {

// A fixture folder of its own and a store over it whose clock the test steps.
class FixtureStoreTest : public ::testing::Test {
protected:
    std::filesystem::path const root = std::filesystem::temp_directory_path() / ("brenmar_fixture_store_" + std::to_string(getpid()));
    std::filesystem::file_time_type const hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::chrono::steady_clock::time_point now {};
    FixtureStore store { root, [this] { return now; } };

    void SetUp() override { std::filesystem::create_directories(root / "player"); }
    void TearDown() override { std::filesystem::remove_all(root); }
    void NextCheck() { now += FixtureStore::CheckInterval; }
    // The file as written `when`; a settled file is written well before now.
    void Write(char const* name, char const* text, std::filesystem::file_time_type when) const
    {
        std::ofstream(root / "player" / name, std::ios::trunc) << text;
        std::filesystem::last_write_time(root / "player" / name, when);
    }
};

TEST_F(FixtureStoreTest, ReadsAFileOnceUntilItChanges)
{
    auto const path = root / "player" / "UserInfo.json";
    auto write = [&](char const* text, std::filesystem::file_time_type when) { Write("UserInfo.json", text, when); };
    ApiEntry const& api = *ApiCatalogue::Standard().Find("UserInfo");

    write(R"({"nnm":"a","server_time":"old","ver":"0"})", hourAgo);
    auto first = store.Load(api);
    ASSERT_EQ(first.status, FixtureStore::Status::Found);
    EXPECT_EQ(store.Load(api).fixture, first.fixture) << "a settled file is parsed once";
    EXPECT_EQ(first.fixture->result, 0);
    // The stamp fields are left out of the text the stamp is spliced into.
    EXPECT_EQ(first.fixture->head, R"({"nnm":"a","result":0)");
    // The stamped text is made once per tail and shared while it lasts.
    auto stamped = first.fixture->Stamped(R"(,"server_time":"1"})");
    EXPECT_EQ(*stamped, R"({"nnm":"a","result":0,"server_time":"1"})");
    EXPECT_EQ(first.fixture->Stamped(R"(,"server_time":"1"})"), stamped);
    EXPECT_EQ(*first.fixture->Stamped(R"(,"server_time":"2"})"), R"({"nnm":"a","result":0,"server_time":"2"})");
    EXPECT_EQ(*stamped, R"({"nnm":"a","result":0,"server_time":"1"})") << "a text handed out is never changed";

    // Same size, another time: read again once the file is looked at.
    write(R"({"nnm":"b","server_time":"old","ver":"0"})", hourAgo + std::chrono::seconds(1));
    now += FixtureStore::CheckInterval - std::chrono::milliseconds(1);
    EXPECT_EQ(store.Load(api).fixture, first.fixture) << "a kept file is not looked at before its interval";
    now += std::chrono::milliseconds(1);
    auto changed = store.Load(api);
    ASSERT_EQ(changed.status, FixtureStore::Status::Found);
    EXPECT_EQ(changed.fixture->head, R"({"nnm":"b","result":0)");

    // A file written just now is read on every load: a second write within
    // the file system's time granularity must still be seen. The files are
    // stamped ahead of the wall clock so that they still count as just
    // written however long a loaded machine takes between two lines.
    auto const justNow = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
    write(R"({"nnm":"c"})", justNow);
    NextCheck();
    EXPECT_EQ(store.Load(api).fixture->head, R"({"nnm":"c","result":0)");
    write(R"({"nnm":"d"})", justNow);
    EXPECT_EQ(store.Load(api).fixture->head, R"({"nnm":"d","result":0)");

    write(R"({"nnm":"e"})", hourAgo);
    EXPECT_EQ(store.Load(api).fixture->head, R"({"nnm":"e","result":0)") << "nothing is kept of a file being written, so the next load reads it";
    write("[1,2", hourAgo);
    NextCheck();
    EXPECT_EQ(store.Load(api).status, FixtureStore::Status::Broken);
    write("7", hourAgo);
    NextCheck();
    EXPECT_EQ(store.Load(api).status, FixtureStore::Status::Broken);
    write(R"({"nnm":"f"})", hourAgo + std::chrono::seconds(2));
    NextCheck();
    EXPECT_EQ(store.Load(api).fixture->head, R"({"nnm":"f","result":0)");
    std::filesystem::remove(path);
    NextCheck();
    EXPECT_EQ(store.Load(api).status, FixtureStore::Status::Missing);
    write(R"({"nnm":"g"})", hourAgo);
    EXPECT_EQ(store.Load(api).fixture->head, R"({"nnm":"g","result":0)") << "a missing file is looked for on every load";
    std::filesystem::remove(path);
    NextCheck();
    std::filesystem::create_directory(path);
    EXPECT_EQ(store.Load(api).status, FixtureStore::Status::Missing);
}

TEST_F(FixtureStoreTest, EveryAnswerCarriesTheVersionsOfAppInfoAsItNowStands)
{
    EXPECT_EQ(AnswerStamp::CurrentVersions(store), AnswerStamp::Versions {}) << "no AppInfo file: the built-in versions";
    Write("AppInfo.json", R"({"ver":"1.0.24","next_ver":"1.0.25","mst_ver":"7","asset_ver":"3"})", hourAgo);
    AnswerStamp::Versions const first { "1.0.24", "1.0.25", "7", "3" };
    EXPECT_EQ(AnswerStamp::CurrentVersions(store), first);
    EXPECT_EQ(AnswerStamp::CurrentVersions(store), first);

    // A data update: the next answer after the check interval has it.
    Write("AppInfo.json", R"({"ver":"1.0.24","next_ver":"1.0.25","mst_ver":"8","asset_ver":"3"})", hourAgo + std::chrono::seconds(1));
    NextCheck();
    EXPECT_EQ(AnswerStamp::CurrentVersions(store).mst_ver, "8");
    // Another store's AppInfo is its own, on the same thread.
    EXPECT_EQ(AnswerStamp::CurrentVersions(FixtureStore(root / "none")), AnswerStamp::Versions {});
    EXPECT_EQ(AnswerStamp::CurrentVersions(store).mst_ver, "8");
}

}
}

/*
 * Runs PreferenceStore against real files and checks what a later reader would find there. Stores
 * mostly live in inner blocks or lambdas, so they are closed before the file is inspected, damaged
 * or opened again. Log messages are caught by the fixture's own sink, which lets a test check that
 * a recovery was reported as well as that it happened. The cases run from a plain round trip,
 * through type rules and odd keys, to damaged files, paths that cannot be opened and permission
 * bits.
 */
#include "platform/storage/PreferenceStore.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace platform;
using namespace platform::storage;

namespace {

// Member order matters: m_logScope is given m_log, so the sink has to be built before it and
// destroyed after it. C++ does both by declaration order.
class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() { m_log.SetEcho(false); }

    std::string PathOf(std::string const& name) const { return m_files.Resolve(name); }

    LogSink m_log;
    Current<LogSink>::Scope m_logScope { m_log };
    Files m_files;
};

}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningTheFile)
{
    auto path = PathOf("prefs/settings.db");
    {
        // This store is destroyed at the end of the block, so the values checked below must have
        // come from the file and not from its memory.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_TRUE(store.SetString("USER_ID", "123456789"));
        EXPECT_TRUE(store.SetInt("DECK_INDEX", 3));
        EXPECT_TRUE(store.SetFloat("BGM_VOLUME", 0.1f));
        EXPECT_TRUE(store.SetInt("VIBRATION", 1));
        EXPECT_TRUE(store.SetInt("VIBRATION", 0)) << "a second set replaces the value";
        EXPECT_TRUE(store.SetString("br_vp_7", "2026/12/26 3:04:05"));
        EXPECT_TRUE(store.DeleteKey("br_vp_7"));
        store.Save();
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.Path(), path);
    EXPECT_EQ(reopened.GetString("USER_ID"), "123456789");
    EXPECT_EQ(reopened.GetInt("DECK_INDEX"), 3);
    // The default differs from the stored value, so a lost key fails here too. 0.1f has no exact
    // binary form, so the exact comparison would also catch a value rounded on its way through the
    // file.
    EXPECT_EQ(reopened.GetFloat("BGM_VOLUME", 1.0f), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(reopened.GetInt("VIBRATION", 1), 0);
    EXPECT_FALSE(reopened.HasKey("br_vp_7"));

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also holds the file type; the mask 0777 keeps just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the player's id is for the owner only";

    EXPECT_TRUE(reopened.DeleteAll());
    EXPECT_FALSE(reopened.HasKey("USER_ID"));
    EXPECT_EQ(m_log.Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, MissingKeysAndKeysOfAnotherTypeGiveTheDefault)
{
    // Open is not called, yet reads and writes must work. An empty path is how a caller can tell
    // that nothing goes to disk.
    PreferenceStore store; // in memory
    EXPECT_TRUE(store.Path().empty());
    EXPECT_EQ(store.GetInt("VIBRATION", 1), 1);
    EXPECT_EQ(store.GetFloat("SE_VOLUME", 1.0f), 1.0f);
    EXPECT_EQ(store.GetString("USER_ID", "none"), "none");
    EXPECT_FALSE(store.HasKey("USER_ID"));

    store.SetString("USER_ID", "42");
    store.SetFloat("SE_VOLUME", 0.5f);
    EXPECT_TRUE(store.HasKey("USER_ID"));
    EXPECT_EQ(store.GetInt("USER_ID", -1), -1) << "a string is not read as an int";
    EXPECT_EQ(store.GetString("SE_VOLUME", "x"), "x");
    EXPECT_EQ(store.GetInt("SE_VOLUME", 7), 7);
    // A key holds one value of one type. After this call the float 0.5 is gone, and the int 2 is
    // not converted for a float read, which gets its default 1.0.
    store.SetInt("SE_VOLUME", 2);
    EXPECT_EQ(store.GetFloat("SE_VOLUME", 1.0f), 1.0f) << "the new type replaced the old one";
    EXPECT_EQ(store.GetInt("SE_VOLUME"), 2);
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreStoredLiterally)
{
    PreferenceStore store;
    std::string const keys[] = {
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE preferences; --",
        "%_*",
        "名前",
        "",
    };
    // All keys are written before the first is read, and each value is built from its key. If two
    // keys were mixed up, one of them would read back the other's value.
    for (auto const& key : keys)
        ASSERT_TRUE(store.SetString(key, key + "=value'\"")) << key;
    for (auto const& key : keys)
        EXPECT_EQ(store.GetString(key), key + "=value'\"") << key;
    EXPECT_FALSE(store.HasKey("%")) << "no pattern matching on keys";
    // The length 3 is needed: built from the literal alone, the string would end at the NUL and be
    // just "a".
    std::string withNul("a\0b", 3);
    ASSERT_TRUE(store.SetString(withNul, withNul));
    EXPECT_EQ(store.GetString(withNul), withNul);
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(PreferenceStoreTest, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // A real store, then damaged in the ways a crash or a bad disk would.
    auto makeStore = [this](std::string const& name) {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(PathOf(name)));
        // Twenty values of 1000 characters make the file larger than 20000 bytes, so the write at
        // offset 8192 below lands inside it and halving it cuts off real content.
        for (int i = 0; i < 20; ++i)
            store.SetString("br_vp_" + std::to_string(i), std::string(1000, 'x'));
    };
    struct Case {
        char const* what;
        std::function<void(std::string const& name)> damage;
    };
    Case const cases[] = {
        { "not a database", [this](std::string const& name) {
             ASSERT_TRUE(m_files.WriteText(name, "this is not a database, just bytes of a broken write\n"));
         } },
        { "overwritten pages", [&](std::string const& name) {
             makeStore(name);
             // Opening for both in and out keeps the existing content; out alone would empty the
             // file first.
             std::fstream file(PathOf(name), std::ios::in | std::ios::out | std::ios::binary);
             // The start of the file, with the SQLite header, stays intact. The damage is
             // therefore found only by looking past the header.
             file.seekp(8192);
             file.write(std::string(600, 'Z').data(), 600);
         } },
        { "cut short", [&](std::string const& name) {
             makeStore(name);
             std::filesystem::resize_file(PathOf(name), std::filesystem::file_size(PathOf(name)) / 2);
         } },
    };
    int number = 0;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name = "case" + std::to_string(number++) + ".db";
        c.damage(name);
        auto broken = m_files.ReadBytes(name);
        // The first choice of name for the broken file is taken on purpose, so the store has to go
        // on to ".corrupt.1".
        ASSERT_TRUE(m_files.WriteText(name + ".corrupt", "an older broken file"));

        PreferenceStore store;
        EXPECT_TRUE(store.Open(PathOf(name)));
        EXPECT_FALSE(store.HasKey("br_vp_1"));
        EXPECT_TRUE(store.SetString("USER_ID", "7"));
        EXPECT_TRUE(m_log.Contains(name + ".corrupt.1"));
        EXPECT_EQ(m_files.ReadBytes(name + ".corrupt.1"), broken) << "the broken file is kept as it was";
        EXPECT_EQ(m_files.ReadText(name + ".corrupt"), "an older broken file") << "nothing is overwritten";

        // The first store is still open and Save was not called, so the value must already be
        // readable through a second store on the same path.
        PreferenceStore reopened;
        ASSERT_TRUE(reopened.Open(PathOf(name)));
        EXPECT_EQ(reopened.GetString("USER_ID"), "7");
    }
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndTheSessionRunsInMemory)
{
    // A folder where the file should be: SQLite cannot open it, and it is not
    // ours to move.
    ASSERT_TRUE(m_files.CreateFolder("settings.db"));
    PreferenceStore store;
    // Open reports the failure, but the store stays usable: the set and get below work on memory
    // while the folder remains in place.
    EXPECT_FALSE(store.Open(PathOf("settings.db")));
    EXPECT_TRUE(m_log.Contains("in-memory"));
    EXPECT_TRUE(store.Path().empty());
    EXPECT_TRUE(store.SetInt("DECK_INDEX", 2));
    EXPECT_EQ(store.GetInt("DECK_INDEX"), 2);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("settings.db")));
}

// A file copied in (or left by an older build) readable by others, and a
// folder made under a permissive umask, are both narrowed on every open.
TEST_F(PreferenceStoreTest, NarrowsAnOpenFolderAndFileToTheOwnerWhateverTheUmask)
{
    namespace fs = std::filesystem;
    fs::path const folder = fs::path(::testing::TempDir()) / "brenmar_prefs_modes";
    fs::remove_all(folder);
    auto stored = [](fs::path const& path) {
        struct stat info {};
        // EXPECT is used because the ASSERT macros return without a value, which a lambda that
        // returns the mode cannot do.
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mode & 0777;
    };
    // With a umask of 0 the system removes no permission bits, so narrow modes can come only from
    // the store itself. The umask belongs to the whole process, hence the saved value that is put
    // back later.
    mode_t const previous = ::umask(0);
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open((folder / "new" / "p.db").string()));
    }
    EXPECT_EQ(stored(folder / "new"), 0700u);
    EXPECT_EQ(stored(folder / "new" / "p.db"), 0600u);

    fs::create_directories(folder / "old");
    ::chmod((folder / "old").c_str(), 0777);
    // Leaves an empty file behind, since the temporary stream is closed at once. The store then
    // meets a file it did not create, with the wide mode set next.
    std::ofstream(folder / "old" / "p.db").close();
    ::chmod((folder / "old" / "p.db").c_str(), 0644);
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open((folder / "old" / "p.db").string()));
    }
    ::umask(previous);
    EXPECT_EQ(stored(folder / "old"), 0700u);
    EXPECT_EQ(stored(folder / "old" / "p.db"), 0600u);
    fs::remove_all(folder);
}

/*
 * Tests how players' state behaves in memory and, once KeepIn has tied it to a SQLite file, across
 * restarts, a kill, failed writes and bad files. The StateFile fixture gives each test its own
 * temporary folder, opens states on the file in it, and damages that file with raw bytes or SQL. A
 * typical test opens a state, changes it, lets go of it, opens the file again and compares. An
 * open state holds the file exclusively, so it must be destroyed before the file is reopened or
 * tampered with.
 */
#include "server/PlayerState.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Brenmar::Server {

// KeepIn is not called here, so this covers the state without a file. The two changes show that a
// callback sees what the one before it left: mail goes from 3 to 2. A known player without
// sections gives an empty object, an unknown one gives no value at all.
TEST(PlayerState, ChangesStayWithTheirPlayerUntilReset)
{
    PlayerState players;
    Account other = players.Register("other", 2);

    EXPECT_TRUE(players.Change(PlayerState::SeedPlayerId, [](boost::json::object& sections) { sections["mail"] = 3; }));
    EXPECT_TRUE(players.Change(PlayerState::SeedPlayerId, [](boost::json::object& sections) {
        sections["mail"] = sections["mail"].as_int64() - 1;
    }));

    EXPECT_EQ(players.Sections(PlayerState::SeedPlayerId)->at("mail").as_int64(), 2);
    EXPECT_TRUE(players.Sections(other.playerId)->empty()) << "another player's state is untouched";

    bool ran = false;
    EXPECT_FALSE(players.Change(999999, [&](boost::json::object&) { ran = true; }));
    EXPECT_FALSE(ran) << "an unknown player has no state to change";
    EXPECT_EQ(players.Sections(999999), std::nullopt);

    players.Reset();
    EXPECT_TRUE(players.Sections(PlayerState::SeedPlayerId)->empty());
}

namespace {

class StateFile : public ::testing::Test {
protected:
    // The process id keeps test programs that run side by side apart, and the counter does the
    // same for the tests within one process, since each test gets a new fixture.
    StateFile()
    {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path()
            / ("brenmar_state_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(folder);
        file = folder / "players.sqlite";
    }
    // Removing the folder also takes the write-ahead log and any .corrupt files with it.
    ~StateFile() override { std::filesystem::remove_all(folder); }

    // Opens the file as a starting server does; fails the test when refused.
    std::unique_ptr<PlayerState> Open(std::string* notice = nullptr)
    {
        auto players = std::make_unique<PlayerState>();
        std::string seen;
        std::string error;
        // An ASSERT cannot be used in a function that returns a value, so a refusal is recorded as
        // a failure and the state is still returned.
        EXPECT_TRUE(players->KeepIn(file, seen, error)) << error;
        // A caller that passes no pointer expects a healthy file, so any notice fails its test.
        // Plain Open calls therefore also check that nothing was set aside.
        if (notice)
            *notice = seen;
        else
            EXPECT_EQ(seen, "");
        return players;
    }

    // Runs SQL on the file behind the server's back, as a broken disk or a
    // hand edit would.
    void Tamper(char const* sql) const
    {
        // No state may be open on the file at this point, or its exclusive lock would make the SQL
        // fail.
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(database);
    }

    // Reads the main file only, not its log. A missing file gives an empty string.
    static std::string Bytes(std::filesystem::path const& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Write(std::string const& bytes) const { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

    std::filesystem::path folder;
    std::filesystem::path file;
};

// Sets the number and does not add to it: 7 followed by 8 leaves 8.
void AddMail(PlayerState& players, uint32_t playerId, int64_t mail)
{
    ASSERT_TRUE(players.Change(playerId, [mail](boost::json::object& sections) { sections["mail"] = mail; }));
}

// Gives -1 for an unknown player, for a player without mail and for mail that is not an integer,
// so tests must store no negative numbers.
int64_t MailOf(PlayerState const& players, uint32_t playerId)
{
    auto sections = players.Sections(playerId);
    auto const* mail = sections ? sections->if_contains("mail") : nullptr;
    return mail && mail->is_int64() ? mail->as_int64() : -1;
}

TEST_F(StateFile, ARestartKeepsAccountsIdsAndSections)
{
    // Declared outside the block because its ids are needed after the first state has been
    // destroyed and the file reopened.
    Account mina;
    {
        auto players = Open();
        mina = players->Register("勇者ミナ", 1);
        players->Register("b", 2);
        AddMail(*players, PlayerState::SeedPlayerId, 5);
        AddMail(*players, mina.playerId, 7);
        AddMail(*players, mina.playerId, 8);
        EXPECT_EQ(players->KeptIn(), file);
    }

    auto players = Open();
    auto found = players->FindByUser(mina.userId);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->playerId, mina.playerId);
    EXPECT_EQ(found->nickname, "勇者ミナ");
    EXPECT_EQ(found->age, 1);
    EXPECT_TRUE(players->FindByUser(PlayerState::SeedUserId)) << "the seed account is kept with the others";
    EXPECT_EQ(MailOf(*players, mina.playerId), 8);
    EXPECT_EQ(MailOf(*players, PlayerState::SeedPlayerId), 5);
    // Two accounts were registered before the restart, so the third gets the first new id plus 2.
    // Starting the count again would give mina's id away.
    Account third = players->Register("c", 2);
    EXPECT_EQ(third.userId, PlayerState::FirstNewUserId + 2) << "ids already given are not given again";
    EXPECT_EQ(third.playerId, PlayerState::FirstNewPlayerId + 2);

    // A reset starts the file afresh too.
    players->Reset();
    // The old state must go first: in a bare assignment Open would run while the old one still
    // held the lock, and be refused.
    players.reset();
    players = Open();
    EXPECT_FALSE(players->FindByUser(mina.userId));
    EXPECT_TRUE(players->FindByUser(PlayerState::SeedUserId));
    // The seed account exists again after the reset but its sections do not, hence -1 where 5 was
    // stored.
    EXPECT_EQ(MailOf(*players, PlayerState::SeedPlayerId), -1);
    EXPECT_EQ(players->Register("d", 2).userId, PlayerState::FirstNewUserId);
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the file holds every player's only credential";
}

// The server is killed right after answering: a process that made its
// changes and died without closing anything.
TEST_F(StateFile, AKillRightAfterAnAnswerLosesNothingAnswered)
{
    // The child writes one byte here once its calls have returned, so the parent knows the kill
    // came after the changes and not before them.
    int answered[2];
    ASSERT_EQ(pipe(answered), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answered[0]);
        // Created after the fork, because a SQLite connection must not be carried from one process
        // into another.
        PlayerState players;
        std::string notice;
        std::string error;
        if (!players.KeepIn(file, notice, error))
            _exit(1);
        Account account = players.Register("ミナ", 2);
        players.Change(account.playerId, [](boost::json::object& sections) { sections["mail"] = 1; });
        players.Change(account.playerId, [](boost::json::object& sections) { sections["mail"] = 2; });
        // Each call has returned: this is when the answer would go out.
        char const done = 'y';
        if (write(answered[1], &done, 1) != 1)
            _exit(1);
        // SIGKILL cannot be caught, so no destructor runs and SQLite gets no chance to close the
        // file or fold the log into it. The _exit calls likewise keep a failing child from running
        // the test program's own shutdown.
        raise(SIGKILL);
        _exit(1);
    }
    // The parent must close its copy of the writing end, or the read below would wait forever if
    // the child left without writing.
    close(answered[1]);
    char done = 0;
    EXPECT_EQ(read(answered[0], &done, 1), 1);
    close(answered[0]);
    int status = 0;
    // Waiting for the child also makes sure its lock on the file is gone before the file is opened
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was to die unclosed";

    auto players = Open();
    auto account = players->FindByUser(PlayerState::FirstNewUserId);
    ASSERT_TRUE(account) << "the answered registration survives";
    EXPECT_EQ(account->nickname, "ミナ");
    EXPECT_EQ(MailOf(*players, account->playerId), 2);
    EXPECT_EQ(players->Register("next", 1).userId, PlayerState::FirstNewUserId + 1);
}

TEST_F(StateFile, AChangeThatThrowsLeavesTheKeptSectionsAsTheyWere)
{
    {
        auto players = Open();
        AddMail(*players, PlayerState::SeedPlayerId, 3);
        EXPECT_THROW(players->Change(PlayerState::SeedPlayerId,
                         [](boost::json::object& sections) {
                             sections["mail"] = 99;
                             throw std::runtime_error("handler failed half-way");
                         }),
            std::runtime_error);
        // Checks the copy in memory first; the check after the block opens the file anew, which
        // needs this state to be closed.
        EXPECT_EQ(MailOf(*players, PlayerState::SeedPlayerId), 3);
    }
    EXPECT_EQ(MailOf(*Open(), PlayerState::SeedPlayerId), 3);
}

// A full disk, as the process's file size limit: the change that cannot be
// written is not made, in memory either, and the next one goes through.
TEST_F(StateFile, AChangeThatCannotBeWrittenIsNotMade)
{
    auto players = Open();
    AddMail(*players, PlayerState::SeedPlayerId, 1);
    std::error_code error;
    // The limit holds for each file by itself, so the larger of the database and its log is taken.
    // Neither can then grow past that size, while bytes already there can still be rewritten.
    auto written = std::max(std::filesystem::file_size(file), std::filesystem::file_size(file.string() + "-wal", error));
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an
    // error that SQLite can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // Only the soft limit is lowered, so the process may raise it again without special rights.
    full.rlim_cur = static_cast<rlim_t>(written);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    // 64 KiB of text does not fit in the space left, so the write has to extend a file and fails.
    auto big = [](boost::json::object& sections) { sections["mail"] = std::string(64 * 1024, 'm'); };
    EXPECT_THROW(players->Change(PlayerState::SeedPlayerId, big), PlayerStoreError);
    EXPECT_THROW(players->Register("lost", 1), PlayerStoreError);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(MailOf(*players, PlayerState::SeedPlayerId), 1);
    EXPECT_FALSE(players->FindByUser(PlayerState::FirstNewUserId));
    EXPECT_EQ(players->Register("kept", 1).userId, PlayerState::FirstNewUserId) << "the failed registration used no id";
    // Uses the same open state, which shows that the failed transaction was ended and does not
    // block later ones.
    AddMail(*players, PlayerState::SeedPlayerId, 2);
    players.reset();
    players = Open();
    EXPECT_EQ(MailOf(*players, PlayerState::SeedPlayerId), 2);
    EXPECT_EQ(players->FindByUser(PlayerState::FirstNewUserId)->nickname, "kept");
}

// A damaged file is kept for a look under another name and the server
// begins afresh, so it still starts; nothing is overwritten.
TEST_F(StateFile, ADamagedFileIsSetAsideAndAFreshOneBegun)
{
    struct Case {
        char const* name;
        std::function<void()> damage;
        char const* why;
    };
    // Builds a healthy file with one new account and its sections, and closes it on return so that
    // the damage can follow.
    auto withPlayer = [this] {
        auto players = Open();
        AddMail(*players, players->Register("a", 2).playerId, 1);
    };
    std::vector<Case> const cases {
        { "no database at all", [this] { Write(std::string(5000, 'x')); }, "not a database" },
        { "cut after its first page",
            [&] {
                withPlayer();
                // 4096 bytes is one page at SQLite's default page size: the header stays
                // recognisable while the pages behind it are gone.
                std::filesystem::resize_file(file, 4096);
            },
            "malformed" },
        { "sections that are no JSON",
            [&] {
                withPlayer();
                Tamper("UPDATE sections SET sections = '{\"mail\":'");
            },
            "are not a JSON object" },
        { "sections of no account",
            [&] {
                withPlayer();
                // No account has player id 777, so the row is well formed in itself but belongs to
                // nobody.
                Tamper("INSERT INTO sections VALUES (777, '{}')");
            },
            "names no account" },
        { "a next id already given",
            [&] {
                withPlayer();
                Tamper("UPDATE next_ids SET user_id = 10000001");
            },
            "next ids" },
        { "a nickname that is no text",
            [&] {
                withPlayer();
                // x'41' is a blob. A TEXT column stores blobs unconverted, so the value is not
                // read back as text although its byte is a letter.
                Tamper("UPDATE accounts SET nickname = x'41' WHERE user_id = 1");
            },
            "not an account" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.damage();
        // Taken after the damage and before Open, to compare with the file that was set aside.
        std::string const before = Bytes(file);

        std::string notice;
        auto players = Open(&notice);
        EXPECT_NE(notice.find(c.why), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept as " + file.string() + ".corrupt"), std::string::npos) << notice;
        // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
        EXPECT_TRUE(Bytes(file.string() + ".corrupt") == before) << "the damaged file is kept as it was";
        EXPECT_TRUE(players->FindByUser(PlayerState::SeedUserId));
        EXPECT_FALSE(players->FindByUser(PlayerState::FirstNewUserId));
        EXPECT_EQ(players->Register("new", 1).userId, PlayerState::FirstNewUserId);
        players.reset();
        EXPECT_TRUE(Open()->FindByUser(PlayerState::FirstNewUserId)) << "the fresh file is kept from then on";
    }

    // A second damaged file does not replace the first one set aside.
    Write("damaged again");
    // The last case left its .corrupt file in the folder, since the loop clears the folder only at
    // the start of a round. The plain name is taken and the number 1 is expected.
    std::string notice;
    Open(&notice);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt.1")) << notice;
}

// A file that is not ours to change: the server does not start on it, and
// leaves it as it was.
TEST_F(StateFile, AForeignNewerOrHeldFileIsRefusedAndLeftUntouched)
{
    struct Case {
        char const* name;
        bool ours;       // a state file of this server first
        char const* sql; // then run on the file, when set
        char const* why;
    };
    // The first database has no application id but does have a table, so it does not pass for an
    // empty file. The version in the second must stay above the schema version the server writes,
    // or the file would no longer count as newer.
    Case const cases[] = {
        { "another program's database", false, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')",
            "not a player state file" },
        { "a newer server's file", true, "PRAGMA user_version = 3", "newer server" },
        { "held by a running server", true, nullptr, "in use by another process" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Stays open only in the case without SQL; the others release it before Tamper needs the
        // file.
        std::unique_ptr<PlayerState> running;
        if (c.ours)
            running = Open();
        if (c.sql) {
            running.reset();
            Tamper(c.sql);
        }
        std::string const before = Bytes(file);

        PlayerState players;
        std::string notice;
        std::string error;
        // A refusal must leave the state tied to no file, and must name both the path and the
        // reason.
        EXPECT_FALSE(players.KeepIn(file, notice, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_TRUE(Bytes(file) == before) << "the file is left as it was";
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".corrupt"));
        EXPECT_TRUE(players.KeptIn().empty());
        if (running) {
            EXPECT_EQ(running->Register("b", 1).userId, PlayerState::FirstNewUserId) << "the holder goes on";
        }
    }
}

}

}

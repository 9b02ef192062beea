/*
 * Keeps accounts, their sections, the next ids and remembered answers in one SQLite file. Open
 * tries the file; a damaged one is set aside and a fresh one begun, while a foreign, newer or busy
 * one is refused. TryOpen settles whose file it is before it changes the log mode or the tables,
 * then takes the lock, creates or upgrades the tables, checks the pages and loads the rows.
 * Afterwards each write has a transaction of its own, unless Begin has opened one, which the
 * writes then join until Commit or Rollback. A write that fails throws PlayerStoreError.
 */
#include "server/PlayerStore.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

namespace Brenmar::Server {

namespace {

// Marks the file as this server's player state ("BrNS"), so a database of
// another program is recognised and left alone.
constexpr int ApplicationId = 0x42724e53;
// Stored in the file as user_version. Raising it needs an upgrade step in TryOpen for each older
// number still in use, because a lower number without one is treated as damage and the file is set
// aside.
constexpr int SchemaVersion = 2;

// Schema 2 added the remembered answers; a schema 1 file gains the table.
constexpr char const* RepeatTable = "CREATE TABLE repeats ("
                                    " seq INTEGER PRIMARY KEY,"
                                    " digest BLOB NOT NULL UNIQUE,"
                                    " player_id INTEGER NOT NULL,"
                                    " result INTEGER,"
                                    " answer BLOB NOT NULL);"
                                    "CREATE INDEX repeats_by_player ON repeats (player_id, seq);";

// The CHECK allows next_ids a single row, which the other statements address as id 1. user_id is
// the table's rowid, so reading accounts by rowid gives them in order of user id.
constexpr char const* Tables = "CREATE TABLE accounts ("
                               " user_id INTEGER PRIMARY KEY NOT NULL,"
                               " player_id INTEGER NOT NULL UNIQUE,"
                               " nickname TEXT NOT NULL,"
                               " age INTEGER NOT NULL);"
                               "CREATE TABLE next_ids ("
                               " id INTEGER PRIMARY KEY CHECK (id = 1),"
                               " user_id INTEGER NOT NULL,"
                               " player_id INTEGER NOT NULL);"
                               "CREATE TABLE sections ("
                               " player_id INTEGER PRIMARY KEY NOT NULL,"
                               " sections TEXT NOT NULL);";

std::string Schema()
{
    return std::string(Tables) + RepeatTable + "PRAGMA application_id = " + std::to_string(ApplicationId)
        + "; PRAGMA user_version = " + std::to_string(SchemaVersion) + ";";
}

bool IsDamage(int code)
{
    // Extended codes keep the primary one in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// One prepared statement; the first failing step is kept, so a chain of
// binds and a step is checked once.
class Statement {
public:
    Statement(sqlite3* database, char const* sql)
        : m_code(sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr))
    {
    }
    // Finalizing a null statement does nothing, so this also holds after a failed prepare.
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(Statement const&) = delete;
    Statement& operator=(Statement const&) = delete;

    Statement& Bind(int index, int64_t value)
    {
        // Once a step has returned a row the code is no longer SQLITE_OK and binds are skipped, so
        // all binds belong before the first step.
        if (m_code == SQLITE_OK)
            m_code = sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement& Bind(int index, RepeatKey const& key)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so a caller may bind a temporary such as
        // freshly serialized JSON.
        if (m_code == SQLITE_OK)
            m_code = sqlite3_bind_blob(m_statement, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& BindBlob(int index, std::string_view bytes)
    {
        if (m_code == SQLITE_OK)
            m_code = sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::string_view text)
    {
        if (m_code == SQLITE_OK)
            m_code = sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    // SQLITE_ROW while rows come, SQLITE_DONE at the end, else the failure.
    int Step()
    {
        // After SQLITE_DONE this returns the same code again. Another sqlite3_step would start the
        // statement over and, for an insert, run it twice.
        if (m_code != SQLITE_OK && m_code != SQLITE_ROW)
            return m_code;
        m_code = sqlite3_step(m_statement);
        return m_code;
    }
    // A whole number column, none when the column holds something else.
    std::optional<int64_t> Integer(int column) const
    {
        if (sqlite3_column_type(m_statement, column) != SQLITE_INTEGER)
            return std::nullopt;
        // The column readers are for use after Step has returned SQLITE_ROW.
        return sqlite3_column_int64(m_statement, column);
    }
    std::optional<std::string_view> Blob(int column) const
    {
        if (sqlite3_column_type(m_statement, column) != SQLITE_BLOB)
            return std::nullopt;
        auto const* bytes = static_cast<char const*>(sqlite3_column_blob(m_statement, column));
        // SQLite gives a null pointer for a blob of length zero; with a length of 0 that is still
        // a valid empty view. The view points into the statement and ends with its next step or
        // its destruction, so callers copy what they keep.
        return std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
    }
    std::optional<std::string_view> Text(int column) const
    {
        if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
            return std::nullopt;
        // The text is fetched before its length, as SQLite may convert the value on the first
        // call. Using the length keeps text with a zero byte in it whole.
        auto const* text = reinterpret_cast<char const*>(sqlite3_column_text(m_statement, column));
        return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
    }

private:
    // Must stay declared before m_code: members are initialised in this order, and the null would
    // otherwise overwrite the handle that preparing the statement has just stored.
    sqlite3_stmt* m_statement { nullptr };
    int m_code;
};

// Why a file could not be used: damaged (set aside and begun afresh) or
// refused (left as it is; the server does not start).
struct Problem {
    enum class Kind {
        Damaged,
        Refused,
    } kind;
    std::string message;
};

// Narrows a stored number to an id. 1 to 4294967295 pass; 0, negative numbers, 4294967296 and a
// missing value give none.
std::optional<uint32_t> IdOf(std::optional<int64_t> value)
{
    if (!value || *value <= 0 || *value > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(*value);
}

// A statement that returns one number (a pragma, a count).
std::optional<int64_t> Number(sqlite3* database, char const* sql, int& code)
{
    // On return code is SQLITE_OK if a row came, even when its column is not a whole number, so
    // callers must check both the code and the value.
    Statement statement(database, sql);
    code = statement.Step();
    if (code != SQLITE_ROW)
        return std::nullopt;
    code = SQLITE_OK;
    return statement.Integer(0);
}

// Reads every row and checks it, so a file that names a player twice, an id
// out of range or sections that are no JSON object is noticed at start and
// not in the middle of some player's request.
std::optional<Problem> Load(sqlite3* database, StoredPlayers& players)
{
    auto damaged = [](std::string const& what) { return Problem { Problem::Kind::Damaged, what }; };
    // Collected from the accounts so that the sections read further down can be matched to an
    // owner. The accounts therefore have to be read first.
    std::set<uint32_t> playerIds;
    uint32_t highestUser = 0;
    uint32_t highestPlayer = 0;
    {
        Statement rows(database, "SELECT user_id, player_id, nickname, age FROM accounts ORDER BY rowid");
        int code;
        while ((code = rows.Step()) == SQLITE_ROW) {
            auto userId = IdOf(rows.Integer(0));
            auto playerId = IdOf(rows.Integer(1));
            auto nickname = rows.Text(2);
            auto age = rows.Integer(3);
            // The range check comes before the cast to int32_t below, which would silently change
            // a larger age.
            if (!userId || !playerId || !nickname || !age || *age < INT32_MIN || *age > INT32_MAX)
                return damaged("an account row is not an account");
            // The nickname is copied because its view ends with the next step.
            players.accounts.push_back({ *userId, *playerId, std::string(*nickname), static_cast<int32_t>(*age) });
            playerIds.insert(*playerId);
            highestUser = std::max(highestUser, *userId);
            highestPlayer = std::max(highestPlayer, *playerId);
        }
        // The loop ends on a failure as well as on the last row. Without this check a read error
        // would pass for a shorter list of players.
        if (code != SQLITE_DONE)
            return damaged(std::string("reading the accounts: ") + sqlite3_errmsg(database));
    }
    {
        Statement next(database, "SELECT user_id, player_id FROM next_ids WHERE id = 1");
        if (next.Step() != SQLITE_ROW)
            return damaged("the next ids are missing");
        // Both highest ids are 0 when there are no accounts, so any valid next id passes then.
        // With a highest user id of 12, 12 is refused and 13 is accepted.
        auto userId = IdOf(next.Integer(0));
        auto playerId = IdOf(next.Integer(1));
        // A next id at or below one already given would give it twice.
        if (!userId || !playerId || *userId <= highestUser || *playerId <= highestPlayer)
            return damaged("the next ids are not past the accounts' ids");
        players.nextUserId = *userId;
        players.nextPlayerId = *playerId;
    }
    {
        Statement rows(database, "SELECT player_id, sections FROM sections");
        int code;
        while ((code = rows.Step()) == SQLITE_ROW) {
            auto playerId = IdOf(rows.Integer(0));
            auto text = rows.Text(1);
            if (!playerId || !playerIds.contains(*playerId) || !text)
                return damaged("a sections row names no account");
            boost::system::error_code error;
            // Parsing with an error code keeps bad JSON from throwing, so it becomes a Problem
            // like the other damage.
            auto value = boost::json::parse(*text, error);
            if (error || !value.is_object())
                return damaged("the sections of player " + std::to_string(*playerId) + " are not a JSON object");
            // Players without a sections row get no entry here, which is not treated as damage.
            players.sections[*playerId] = std::move(value.as_object());
        }
        if (code != SQLITE_DONE)
            return damaged(std::string("reading the sections: ") + sqlite3_errmsg(database));
    }
    return std::nullopt;
}

// Writes `players` over whatever the tables hold; the caller's transaction
// makes it all or nothing.
int WriteAll(sqlite3* database, StoredPlayers const& players)
{
    // Remembered answers are cleared but not written back, as StoredPlayers is read here only for
    // accounts, ids and sections. No answer given before a reset can be found after it.
    int code = sqlite3_exec(database, "DELETE FROM repeats; DELETE FROM sections; DELETE FROM accounts; DELETE FROM next_ids;",
        nullptr, nullptr, nullptr);
    for (auto const& account : players.accounts) {
        if (code != SQLITE_OK)
            return code;
        Statement insert(database, "INSERT INTO accounts (user_id, player_id, nickname, age) VALUES (?1, ?2, ?3, ?4)");
        code = insert.Bind(1, account.userId).Bind(2, account.playerId).Bind(3, account.nickname).Bind(4, account.age).Step();
        // Step reports success as SQLITE_DONE. Turned into SQLITE_OK, one code can carry the
        // result from statement to statement, and the first failure stops the rest.
        code = code == SQLITE_DONE ? SQLITE_OK : code;
    }
    if (code == SQLITE_OK) {
        Statement next(database, "INSERT INTO next_ids (id, user_id, player_id) VALUES (1, ?1, ?2)");
        code = next.Bind(1, players.nextUserId).Bind(2, players.nextPlayerId).Step();
        code = code == SQLITE_DONE ? SQLITE_OK : code;
    }
    for (auto const& [playerId, sections] : players.sections) {
        if (code != SQLITE_OK)
            return code;
        Statement insert(database, "INSERT INTO sections (player_id, sections) VALUES (?1, ?2)");
        code = insert.Bind(1, playerId).Bind(2, boost::json::serialize(sections)).Step();
        code = code == SQLITE_DONE ? SQLITE_OK : code;
    }
    return code;
}

// Runs `write` inside one transaction; committed when it returns SQLITE_OK,
// rolled back otherwise.
template<typename Write>
int InTransaction(sqlite3* database, Write const& write)
{
    // IMMEDIATE takes the write lock at the start, so a conflict shows before `write` has done
    // anything.
    int code = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return code;
    code = write();
    if (code == SQLITE_OK)
        code = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    // SQLite ends the transaction by itself after some errors, such as a full disk. Autocommit is
    // then back on and a ROLLBACK would only fail. The code returned stays that of the first
    // failure.
    if (code != SQLITE_OK && !sqlite3_get_autocommit(database))
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

// The outcome of one TryOpen. It does not close the connection by itself: on success whoever
// receives it has to take the handle over.
struct Attempt {
    sqlite3* database { nullptr };
    StoredPlayers players;
    std::optional<Problem> problem;
};

// The file holds user ids, which are the players' only credential: it is
// created owner-only before SQLite opens it.
bool CreateOwnerOnly(std::filesystem::path const& path)
{
    // Without O_EXCL or O_TRUNC an existing file is opened with its contents and its mode
    // unchanged; 0600 applies only to a file created here. The new file has zero bytes, which
    // SQLite reads as an empty database.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

Attempt TryOpen(std::filesystem::path const& path, StoredPlayers const& fresh)
{
    Attempt attempt;
    auto fail = [&](Problem::Kind kind, std::string const& what) {
        attempt.problem = Problem { kind, "player state " + path.string() + ": " + what };
        sqlite3_close(attempt.database);
        attempt.database = nullptr;
        attempt.players = {};
        return std::move(attempt);
    };
    // Sorts a SQLite failure into the two kinds. A busy or locked file is refused, not damaged, so
    // a file in use by a running server is never renamed away.
    auto failOn = [&](int code, std::string const& step) {
        std::string what = step + ": " + (attempt.database ? sqlite3_errmsg(attempt.database) : "out of memory");
        if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
            what = "it is in use by another process (is another server running on it?)";
        return fail(IsDamage(code) ? Problem::Kind::Damaged : Problem::Kind::Refused, what);
    };

    std::error_code error;
    if (!path.parent_path().empty())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error || !CreateOwnerOnly(path))
        return fail(Problem::Kind::Refused, "cannot create the file");
    // Without SQLITE_OPEN_CREATE, since the file already exists with the wanted mode. NOMUTEX
    // leaves out SQLite's own locking, so one thread at a time may use the connection.
    int code = sqlite3_open_v2(path.c_str(), &attempt.database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK)
        return failOn(code, "opening");
    // Held for as long as the server runs; with it the write-ahead log needs
    // no shared memory file. A kill releases the lock with the process.
    code = sqlite3_exec(attempt.database, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return failOn(code, "locking");

    std::optional<int64_t> header[3];
    char const* const questions[] = { "PRAGMA application_id", "PRAGMA user_version", "SELECT count(*) FROM sqlite_schema" };
    for (int i = 0; i < 3; ++i) {
        // These are the first reads of the file, as SQLite opens lazily, so contents that are no
        // database come to light here and not at the open.
        header[i] = Number(attempt.database, questions[i], code);
        if (code != SQLITE_OK || !header[i])
            return failOn(code == SQLITE_OK ? SQLITE_NOTADB : code, "reading its header");
    }
    auto const& [applicationId, version, tables] = header;
    // A file created a moment ago has neither mark nor tables. A foreign database may also have
    // application id 0, but its tables keep it from being taken for an empty one.
    bool const empty = *applicationId == 0 && *tables == 0;
    if (!empty && *applicationId != ApplicationId)
        return fail(Problem::Kind::Refused, "this is not a player state file of this server; left untouched");
    // This comes before the check for other versions, so that a file from a newer schema is
    // refused and kept in place, not set aside as damaged.
    if (*version > SchemaVersion)
        return fail(Problem::Kind::Refused, "written by a newer server (schema " + std::to_string(*version) + "); left untouched");
    bool const older = !empty && *version == 1;
    if (!empty && !older && *version != SchemaVersion)
        return fail(Problem::Kind::Damaged, "its schema version is " + std::to_string(*version));

    // Every commit reaches the disk before the answer that reports it is
    // sent; the log is replayed on the next open after a kill.
    for (char const* pragma : { "PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL" }) {
        // Placed after the checks on origin and version because switching to the log changes the
        // file, and a refused file must stay byte for byte the same.
        code = sqlite3_exec(attempt.database, pragma, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            return failOn(code, "setting it up");
    }
    // Takes the exclusive lock now, so a second server fails here.
    code = sqlite3_exec(attempt.database, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return failOn(code, "locking");

    if (empty) {
        // The tables, the marks and the first contents are committed together. A kill in between
        // leaves the file empty, and the next start creates it again.
        code = InTransaction(attempt.database, [&] {
            int created = sqlite3_exec(attempt.database, Schema().c_str(), nullptr, nullptr, nullptr);
            return created == SQLITE_OK ? WriteAll(attempt.database, fresh) : created;
        });
        if (code != SQLITE_OK)
            return failOn(code, "creating its tables");
        attempt.players = fresh;
        return attempt;
    }

    if (older) {
        // The new table and the new version number go in as one, so a kill leaves either a
        // complete schema 1 file, upgraded at the next start, or a complete schema 2 file.
        code = InTransaction(attempt.database, [&] {
            std::string upgrade = std::string(RepeatTable) + "PRAGMA user_version = " + std::to_string(SchemaVersion) + ";";
            return sqlite3_exec(attempt.database, upgrade.c_str(), nullptr, nullptr, nullptr);
        });
        if (code != SQLITE_OK)
            return failOn(code, "adding the remembered answers");
    }

    // quick_check reads every page, so damage is found now, not on a write.
    {
        Statement check(attempt.database, "PRAGMA quick_check");
        code = check.Step();
        // The first row reads "ok" or describes the first fault found. A missing text compares
        // unequal to "ok" too and is reported as "?".
        auto verdict = code == SQLITE_ROW ? check.Text(0) : std::nullopt;
        if (code != SQLITE_ROW)
            return failOn(code, "checking it");
        if (verdict != "ok")
            return fail(Problem::Kind::Damaged, "its check failed: " + std::string(verdict.value_or("?")));
    }
    // Runs after the page check, so what is found wrong here lies in the rows' meaning and not in
    // the file's structure.
    if (auto problem = Load(attempt.database, attempt.players))
        return fail(problem->kind, problem->message);
    return attempt;
}

// Picks the first name not in use, so earlier files stay: players.sqlite.corrupt, then
// players.sqlite.corrupt.1, then .2.
std::filesystem::path FreeCorruptName(std::filesystem::path const& path)
{
    std::error_code error;
    std::filesystem::path candidate = path.string() + ".corrupt";
    for (int n = 1; std::filesystem::exists(candidate, error); ++n)
        candidate = path.string() + ".corrupt." + std::to_string(n);
    return candidate;
}

// The file and its write-ahead log move together, so the pair can still be
// opened for a look.
bool SetAside(std::filesystem::path const& path, std::filesystem::path const& aside)
{
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error)
        return false;
    for (char const* suffix : { "-wal", "-shm" }) {
        // SQLite finds a log by adding the suffix to the database's name, so players.sqlite-wal
        // has to become players.sqlite.corrupt-wal to stay with its file. Either companion may be
        // absent.
        std::filesystem::path companion = path.string() + suffix;
        if (std::filesystem::exists(companion, error))
            std::filesystem::rename(companion, aside.string() + suffix, error);
    }
    return true;
}

}

PlayerStore::PlayerStore(sqlite3* database, std::filesystem::path path)
    : m_database(database)
    , m_path(std::move(path))
{
}

// The store owns the connection. Closing it undoes an uncommitted change and releases the file's
// lock.
PlayerStore::~PlayerStore() { sqlite3_close(m_database); }

PlayerStore::Opened PlayerStore::Open(std::filesystem::path const& path, StoredPlayers const& fresh)
{
    Opened opened;
    Attempt attempt = TryOpen(path, fresh);
    // Only damage leads to a second attempt. A refused file falls through to the error below and
    // is not renamed.
    if (attempt.problem && attempt.problem->kind == Problem::Kind::Damaged) {
        auto aside = FreeCorruptName(path);
        if (!SetAside(path, aside)) {
            opened.error = attempt.problem->message + "; it could not be set aside as " + aside.string();
            return opened;
        }
        opened.notice = attempt.problem->message + "; kept as " + aside.string() + ", starting afresh";
        // Tried once more and no further: a problem with the fresh file, of either kind, ends as
        // an error. The notice stays set then, as the old file has been moved all the same.
        attempt = TryOpen(path, fresh);
    }
    if (attempt.problem) {
        opened.error = attempt.problem->message;
        return opened;
    }
    // From here the store closes the connection; the loaded players go to the caller and the store
    // keeps no copy.
    opened.store.reset(new PlayerStore(attempt.database, path));
    opened.players = std::move(attempt.players);
    return opened;
}

template<typename Write>
int PlayerStore::InTransaction(Write const& write)
{
    // Between Begin and Commit the write joins the open transaction. A failure is then only
    // reported, and undoing the earlier writes is left to the caller's Rollback. The full name is
    // needed because this member hides the free function.
    return m_inCall ? write() : Brenmar::Server::InTransaction(m_database, write);
}

void PlayerStore::Fail(std::string const& what)
{
    throw PlayerStoreError("player state " + m_path.string() + ": " + what + ": " + sqlite3_errmsg(m_database));
}

// Groups the writes that follow into one change, to be ended by Commit or Rollback. Calls do not
// nest: SQLite refuses a second BEGIN, which throws and leaves the first transaction open.
void PlayerStore::Begin()
{
    if (sqlite3_exec(m_database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("cannot begin a change");
    m_inCall = true;
}

void PlayerStore::Commit()
{
    // Cleared before the attempt, so after a failed commit later writes open their own
    // transactions again.
    m_inCall = false;
    if (sqlite3_exec(m_database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return;
    // Copied before the rollback, which is another call on the same connection and replaces its
    // last message.
    std::string const what = sqlite3_errmsg(m_database);
    Rollback();
    throw PlayerStoreError("player state " + m_path.string() + ": cannot keep a change: " + what);
}

void PlayerStore::Rollback()
{
    m_inCall = false;
    // Does nothing when no transaction is open, so it may also be called after SQLite has already
    // undone the change itself.
    if (!sqlite3_get_autocommit(m_database))
        sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
}

void PlayerStore::PutRepeat(RepeatKey const& key, uint32_t playerId, StoredRepeat const& repeat, std::size_t keepPerPlayer)
{
    // The insert and the trimming are one change, so no player's count of answers stays above the
    // limit.
    int code = InTransaction([&] {
        // A repeated digest replaces the old row, and the new one gets a seq above all others. An
        // answer stored again thus counts as the newest.
        Statement put(m_database, "INSERT OR REPLACE INTO repeats (digest, player_id, result, answer) VALUES (?1, ?2, ?3, ?4)");
        put.Bind(1, key).Bind(2, playerId);
        // A parameter left unbound is stored as NULL, which FindRepeat reads back as no result.
        if (repeat.result)
            put.Bind(3, *repeat.result);
        int step = put.BindBlob(4, repeat.text).Step();
        if (step != SQLITE_DONE)
            return step;
        // Rows are ranked and not counted off by seq, because all players share the numbering. If
        // a player has rows 4, 7 and 9 and two are kept, 9 and 7 stay and 4 goes. Keeping 0 would
        // also delete the row just added.
        Statement trim(m_database, "DELETE FROM repeats WHERE player_id = ?1 AND seq NOT IN"
                                   " (SELECT seq FROM repeats WHERE player_id = ?1 ORDER BY seq DESC LIMIT ?2)");
        step = trim.Bind(1, playerId).Bind(2, static_cast<int64_t>(keepPerPlayer)).Step();
        return step == SQLITE_DONE ? SQLITE_OK : step;
    });
    if (code != SQLITE_OK)
        Fail("cannot keep an answer");
}

std::optional<StoredRepeat> PlayerStore::FindRepeat(RepeatKey const& key)
{
    Statement find(m_database, "SELECT result, answer FROM repeats WHERE digest = ?1");
    // A failing query gives none as well, just like an unknown digest.
    if (find.Bind(1, key).Step() != SQLITE_ROW)
        return std::nullopt;
    auto text = find.Blob(1);
    if (!text)
        return std::nullopt;
    // Integer gives none for NULL, so a missing result stays distinct from a result of 0.
    auto result = find.Integer(0);
    return StoredRepeat { std::string(*text),
        result ? std::optional<int32_t>(static_cast<int32_t>(*result)) : std::nullopt };
}

void PlayerStore::AddAccount(Account const& account, uint32_t nextUserId, uint32_t nextPlayerId)
{
    // The account and the ids after it are committed together. Otherwise a kill in between could
    // leave a next id that has already been given, and Load would call the file damaged. The
    // caller must pass next ids above the account's own.
    int code = InTransaction([&] {
        // A plain insert: a user or player id already in the table fails here and does not replace
        // the account.
        Statement insert(m_database, "INSERT INTO accounts (user_id, player_id, nickname, age) VALUES (?1, ?2, ?3, ?4)");
        int step = insert.Bind(1, account.userId).Bind(2, account.playerId).Bind(3, account.nickname).Bind(4, account.age).Step();
        if (step != SQLITE_DONE)
            return step;
        Statement next(m_database, "UPDATE next_ids SET user_id = ?1, player_id = ?2 WHERE id = 1");
        step = next.Bind(1, nextUserId).Bind(2, nextPlayerId).Step();
        return step == SQLITE_DONE ? SQLITE_OK : step;
    });
    if (code != SQLITE_OK)
        throw PlayerStoreError("player state " + m_path.string() + ": cannot add an account: " + sqlite3_errmsg(m_database));
}

void PlayerStore::PutSections(uint32_t playerId, boost::json::object const& sections)
{
    // Stores the whole object in place of the old one, without merging. The player must have an
    // account; this is not checked here, and Load would reject the file at the next open.
    int code = InTransaction([&] {
        Statement put(m_database, "INSERT INTO sections (player_id, sections) VALUES (?1, ?2)"
                                  " ON CONFLICT (player_id) DO UPDATE SET sections = excluded.sections");
        int step = put.Bind(1, playerId).Bind(2, boost::json::serialize(sections)).Step();
        return step == SQLITE_DONE ? SQLITE_OK : step;
    });
    if (code != SQLITE_OK)
        throw PlayerStoreError("player state " + m_path.string() + ": cannot keep player " + std::to_string(playerId)
            + "'s change: " + sqlite3_errmsg(m_database));
}

void PlayerStore::ReplaceAll(StoredPlayers const& players)
{
    // Clearing and refilling are one transaction, so a failure or a kill part of the way leaves
    // the earlier contents in place.
    int code = InTransaction([&] { return WriteAll(m_database, players); });
    if (code != SQLITE_OK)
        throw PlayerStoreError("player state " + m_path.string() + ": cannot start afresh: " + sqlite3_errmsg(m_database));
}

}

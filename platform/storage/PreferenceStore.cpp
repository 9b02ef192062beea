/*
 * Keeps typed key-value pairs in one SQLite table, in a file or in memory. OpenDatabase opens and
 * checks a database, then prepares the statements that the other methods reuse until Close. Typed
 * gets go through Find, which leaves the row on m_select, and finish with ResetSelect; writes and
 * deletes go through Run, which steps and resets. Where no statement is prepared, gets give their
 * fallback and writes return false. Open decides whether a bad file is moved aside or left, and
 * falls back to memory.
 */
#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform::storage {

namespace {

constexpr char const* InMemory = ":memory:";

std::string Message(sqlite3* database)
{
    return database ? sqlite3_errmsg(database) : "out of memory";
}

bool IsCorruption(int code)
{
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite creates its files with the process's default mode; preferences hold
// the player's id, so the file is made owner-only before SQLite sees it, and
// a file left readable by an older build or a copy is narrowed again.
void CreateOwnerOnly(std::string const& path)
{
    // No O_TRUNC, so existing preferences survive. The mode given here applies only to a newly
    // created file, hence the fchmod for one that was already there.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::fchmod(fd, 0600) != 0)
        Log::Warning("PreferenceStore: cannot make '" + path + "' owner-only");
    ::close(fd);
}

// The folder is the client's own data folder: made owner-only too, whatever
// the umask. A shared folder (sticky, like /tmp) or another user's is left alone.
void MakeFolderOwnerOnly(std::filesystem::path const& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & S_ISVTX))
        return;
    // Only the permission bits are compared, so a folder already at 0700 is not touched and one at
    // 0755 is narrowed.
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        Log::Warning("PreferenceStore: cannot make the folder '" + folder.string() + "' owner-only");
}

// With "p.corrupt" and "p.corrupt.1" taken, the result is "p.corrupt.2", so earlier damaged copies
// are not overwritten by the rename.
std::string FreeCorruptName(std::string const& path)
{
    std::error_code error;
    std::string candidate = path + ".corrupt";
    for (int n = 1; std::filesystem::exists(candidate, error); ++n)
        candidate = path + ".corrupt." + std::to_string(n);
    return candidate;
}

void Bind(sqlite3_stmt* statement, int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not outlive the call.
    // The explicit length is needed because a string_view may lack a terminating zero.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}

PreferenceStore::PreferenceStore() { OpenInMemory(); }

// The constructor gets here through OpenInMemory and Close, so a finished store's stamp is at
// least 1 and a reader that starts from 0 sees a change.
void PreferenceStore::Changed()
{
    // One count for every store, so a store made where an old one was is not taken for it.
    static std::uint64_t changes = 0;
    m_changeStamp = ++changes;
}

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close()
{
    Changed();
    // Statements go before the database, since sqlite3_close refuses to close while one is
    // outstanding. Finalizing null does nothing, so this also suits a store that was only partly
    // opened.
    for (auto** statement : { &m_select, &m_upsert, &m_delete, &m_deleteAll }) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_database)
        sqlite3_close(m_database);
    m_database = nullptr;
    m_path.clear();
}

void PreferenceStore::OpenInMemory()
{
    Close();
    if (OpenDatabase(InMemory) != OpenResult::Opened)
        Log::Error("PreferenceStore: cannot create an in-memory store; preferences are unavailable");
}

PreferenceStore::OpenResult PreferenceStore::OpenDatabase(std::string const& location)
{
    // A failed open usually still yields a handle, which carries the error message and must be
    // closed; fail does both.
    int code = sqlite3_open_v2(location.c_str(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes code by reference, so it judges the value at the moment of the call. The message and
    // the result are worked out before Close, which drops the handle they depend on.
    auto fail = [&](std::string_view step) {
        Log::Error("PreferenceStore: " + std::string(step) + " '" + location + "' failed: " + Message(m_database));
        OpenResult result = IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
        Close();
        return result;
    };
    if (code != SQLITE_OK)
        return fail("opening");

    // quick_check reads every page, so a damaged file is noticed now and not
    // on some later write.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(m_database, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_step(check);
    // The text is read only when a row came back, and before finalize, which frees it.
    bool healthy = code == SQLITE_ROW
        && std::string_view(reinterpret_cast<char const*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        // A row other than "ok" describes damage, but the code still says SQLITE_ROW; it is
        // changed so that fail reports Corrupt. Other codes pass as they are: SQLITE_NOTADB gives
        // Corrupt, SQLITE_BUSY gives Failed.
        if (code == SQLITE_ROW)
            code = SQLITE_CORRUPT;
        return fail("checking");
    }

    // The value column has no declared type, so SQLite stores integers, doubles and text as they
    // were bound, without converting them.
    code = sqlite3_exec(m_database,
        "CREATE TABLE IF NOT EXISTS preferences ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " type INTEGER NOT NULL,"
        " value)",
        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return fail("creating the table of");

    // The upsert replaces type and value together, so a key set first as an int and then as a
    // string keeps one row, and GetInt on it then returns the fallback.
    struct {
        sqlite3_stmt** target;
        char const* sql;
    } const statements[] = {
        { &m_select, "SELECT value, type FROM preferences WHERE key = ?1" },
        { &m_upsert, "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value" },
        { &m_delete, "DELETE FROM preferences WHERE key = ?1" },
        { &m_deleteAll, "DELETE FROM preferences" },
    };
    for (auto const& statement : statements) {
        code = sqlite3_prepare_v2(m_database, statement.sql, -1, statement.target, nullptr);
        if (code != SQLITE_OK) {
            // A table of another shape is a file we do not understand.
            code = SQLITE_CORRUPT;
            return fail("reading the table of");
        }
    }
    // Set only after each step has succeeded, so Path() stays empty for in-memory and failed
    // stores.
    if (location != InMemory)
        m_path = location;
    return OpenResult::Opened;
}

bool PreferenceStore::Open(std::string const& path)
{
    Close();
    std::error_code error;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, error);
    // Not fatal here: the attempt to open the file below decides whether the session falls back to
    // memory.
    if (error)
        Log::Error("PreferenceStore: cannot create the folder of '" + path + "': " + error.message());
    else if (!folder.empty())
        MakeFolderOwnerOnly(folder);
    // SQLite accepts a zero-length file as a new database, so creating it beforehand does not make
    // the check fail.
    CreateOwnerOnly(path);

    auto result = OpenDatabase(path);
    if (result == OpenResult::Corrupt) {
        // Keep the broken file for inspection instead of overwriting it.
        auto aside = FreeCorruptName(path);
        // OpenDatabase has already closed its handle on failure, so the file is no longer held by
        // this store when it is renamed.
        std::filesystem::rename(path, aside, error);
        if (error) {
            Log::Error("PreferenceStore: cannot move the damaged '" + path + "' aside: " + error.message());
        } else {
            Log::Error("PreferenceStore: '" + path + "' was damaged, moved to '" + aside + "'; starting with empty preferences");
            CreateOwnerOnly(path);
            // Tried once more only; if the fresh file fails as well, the in-memory fallback below
            // takes over.
            result = OpenDatabase(path);
        }
    }
    if (result == OpenResult::Opened)
        return true;
    // A file we cannot open (locked, no permission) is left untouched so the
    // next start can read it; this session runs on empty preferences.
    Log::Error("PreferenceStore: using empty in-memory preferences for this session");
    OpenInMemory();
    return false;
}

bool PreferenceStore::Find(std::string_view key, ValueType type) const
{
    if (!m_select)
        return false;
    sqlite3_reset(m_select);
    Bind(m_select, 1, key);
    int code = sqlite3_step(m_select);
    // On a type mismatch this returns false with the row still current, so callers must reset the
    // select whatever the result.
    if (code == SQLITE_ROW)
        return sqlite3_column_int(m_select, 1) == static_cast<int>(type);
    if (code != SQLITE_DONE)
        Log::Error("PreferenceStore: reading '" + std::string(key) + "' failed: " + Message(m_database));
    return false;
}

// A select left on a row keeps its read transaction open; resetting ends it, and clearing the
// bindings releases the copied key.
void PreferenceStore::ResetSelect() const
{
    if (m_select) {
        sqlite3_reset(m_select);
        sqlite3_clear_bindings(m_select);
    }
}

// Steps the select itself instead of using Find, because a key of whatever type counts as present.
bool PreferenceStore::HasKey(std::string_view key) const
{
    if (!m_select)
        return false;
    sqlite3_reset(m_select);
    Bind(m_select, 1, key);
    bool found = sqlite3_step(m_select) == SQLITE_ROW;
    ResetSelect();
    return found;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const
{
    std::int32_t value = Find(key, ValueType::Int) ? sqlite3_column_int(m_select, 0) : fallback;
    ResetSelect();
    return value;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const
{
    // Stored as a double, which holds every float exactly.
    float value = Find(key, ValueType::Float) ? static_cast<float>(sqlite3_column_double(m_select, 0)) : fallback;
    ResetSelect();
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const
{
    std::string value(fallback);
    if (Find(key, ValueType::String)) {
        // The text is fetched before its byte count, so that the count refers to the UTF-8 form.
        // Both must be used before ResetSelect, which invalidates the pointer; going by the count
        // also keeps embedded zero bytes.
        auto const* text = reinterpret_cast<char const*>(sqlite3_column_text(m_select, 0));
        value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(m_select, 0)));
    }
    ResetSelect();
    return value;
}

template<typename BindValue>
bool PreferenceStore::Store(std::string_view key, ValueType type, BindValue bindValue)
{
    // Moves the stamp before the write and even if it fails; a failed write costs a caching reader
    // one extra read.
    Changed();
    if (!m_upsert)
        return false;
    sqlite3_reset(m_upsert);
    Bind(m_upsert, 1, key);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(type));
    bindValue(m_upsert);
    return Run(m_upsert, "setting", key);
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value)
{
    return Store(key, ValueType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, value); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value)
{
    return Store(key, ValueType::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, static_cast<double>(value)); });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    return Store(key, ValueType::String, [value](sqlite3_stmt* s) { Bind(s, 3, value); });
}

// Deleting a key that is not there still ends in SQLITE_DONE and returns true.
bool PreferenceStore::DeleteKey(std::string_view key)
{
    Changed();
    if (!m_delete)
        return false;
    sqlite3_reset(m_delete);
    Bind(m_delete, 1, key);
    return Run(m_delete, "deleting", key);
}

bool PreferenceStore::DeleteAll()
{
    Changed();
    if (!m_deleteAll)
        return false;
    sqlite3_reset(m_deleteAll);
    return Run(m_deleteAll, "deleting all keys", {});
}

bool PreferenceStore::Run(sqlite3_stmt* statement, std::string_view action, std::string_view key)
{
    int code = sqlite3_step(statement);
    // Resetting right after the step ends the statement's transaction and readies it for the next
    // call; the step's own code is kept for the result.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE)
        return true;
    // Only the key is named: values may be the player's id.
    std::string what(action);
    // DeleteAll passes an empty key, so its message has no quoted name.
    if (!key.empty())
        what += " '" + std::string(key) + "'";
    Log::Error("PreferenceStore: " + what + " failed: " + Message(m_database));
    return false;
}

}

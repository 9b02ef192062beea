#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::storage {

// The phone's key-value preference store, kept in SQLite.
//
// Default-constructed it lives in memory only, so a fresh engine's store (the
// engine makes one on first use) starts empty; Open(path) switches
// it to one SQLite file that survives restarts. Every set is committed at
// once, so Save() has nothing left to do and is cheap.
//
// Each key holds one value of one type. A typed get of a key that was stored
// with another type (GetInt of a string, GetFloat of an int) returns the
// default, as does a get of a missing key.
//
// A bad file never stops start-up. A corrupt one is logged, moved aside as
// "<name>.corrupt" (or ".corrupt.N" when that exists) and the store starts
// empty in a fresh file. One that cannot be opened at all (locked, no
// permission, a folder in its place) is logged and left untouched for the
// next start, and this session runs on empty in-memory preferences.
// Write failures are logged and reported by the setters' result.
class PreferenceStore {
public:
    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(PreferenceStore const&) = delete;
    PreferenceStore& operator=(PreferenceStore const&) = delete;

    // Makes the store the SQLite file at `path`, creating its folder and the
    // file (owner read/write only). Returns false when the store had to fall
    // back to an empty in-memory one.
    bool Open(std::string const& path);
    // Back to an empty in-memory store (the file stays as it is).
    void OpenInMemory();
    // The file in use; empty for an in-memory store.
    std::string const& Path() const { return m_path; }

    bool HasKey(std::string_view key) const;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Changes with every set, delete, open and close, so a reader that keeps
    // a value (read once, asked often) reads it again only after a change.
    std::uint64_t ChangeStamp() const { return m_changeStamp; }
    // Every set is already on disk; kept because the game asks for a flush
    // after the writes it cares about.
    void Save() { }

private:
    enum class ValueType : int {
        Int = 1,
        Float = 2,
        String = 3,
    };

    enum class OpenResult {
        Opened,
        Corrupt,
        Failed,
    };

    OpenResult OpenDatabase(std::string const& location);
    void Close();
    // Steps the select for `key`; the row is left on m_select (column 0 is
    // the value) when the key holds a value of `type`. Reset by the caller.
    bool Find(std::string_view key, ValueType type) const;
    void ResetSelect() const;
    // Binds key and type; `bindValue` binds parameter 3.
    template<typename BindValue>
    bool Store(std::string_view key, ValueType type, BindValue bindValue);
    bool Run(sqlite3_stmt* statement, std::string_view action, std::string_view key);

    sqlite3* m_database { nullptr };
    sqlite3_stmt* m_select { nullptr };
    sqlite3_stmt* m_upsert { nullptr };
    sqlite3_stmt* m_delete { nullptr };
    sqlite3_stmt* m_deleteAll { nullptr };
    std::string m_path;
    std::uint64_t m_changeStamp { 0 };
    void Changed();
};

}

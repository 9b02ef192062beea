#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

// The app's persistent data folder and the file operations the game needs.
//
// A relative path is taken under the persistent data folder; an absolute path
// is used as given. Text is UTF-8: written without a byte-order mark, and a
// leading mark is dropped on reading. Failures are values (false or none)
// with a log line; reading a file that does not exist is not a failure worth a
// line and gives none quietly. Writes go to a temporary file that then
// replaces the old one, so a crash mid-write never leaves half a file.
//
// Default-constructed, the persistent folder is a fresh temporary folder of
// this process (removed again when the object goes away), so a fresh engine's
// files (made on first use) live in a private folder. The app sets the real one.
class Files {
public:
    Files();
    explicit Files(std::string persistentDataPath);
    ~Files();
    Files(Files const&) = delete;
    Files& operator=(Files const&) = delete;

    std::string const& PersistentDataPath() const { return m_persistentDataPath; }
    void SetPersistentDataPath(std::string path);
    // `path` as the operations use it: under the persistent folder unless absolute.
    std::string Resolve(std::string_view path) const;

    bool CreateFolder(std::string_view path) const;
    bool WriteText(std::string_view path, std::string_view text) const;
    bool WriteBytes(std::string_view path, std::span<std::uint8_t const> bytes) const;
    std::optional<std::string> ReadText(std::string_view path) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const;
    // True when the file is gone afterwards, also when it never existed.
    bool Delete(std::string_view path) const;
    bool Exists(std::string_view path) const;
    std::optional<std::int64_t> Size(std::string_view path) const;
    // The names (not paths) of the entries of a folder, sorted; none when the
    // folder cannot be read.
    std::optional<std::vector<std::string>> List(std::string_view folder) const;

private:
    bool Write(std::string_view path, char const* data, std::size_t size) const;
    std::optional<std::string> Read(std::string_view path) const;

    std::string m_persistentDataPath;
    // The temporary folder made by the default constructor, removed with us.
    std::string m_ownedTemporaryFolder;
};

}

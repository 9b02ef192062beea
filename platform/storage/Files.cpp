/*
 * Reads, writes and inspects files under a persistent folder, turning failures into a log line and
 * a false or empty result. Each operation first passes its path through Resolve, so relative and
 * absolute names follow the same route afterwards. The text and byte variants are thin layers over
 * the private Write and Read, which hold the replace-by-rename and missing-file rules. An instance
 * may also own a temporary folder, which it removes on destruction.
 */
#include "platform/storage/Files.h"

#include "platform/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::storage {

namespace {

// Only ReadText strips this; ReadBytes returns the mark with the rest of the content.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

void LogFailure(std::string_view action, std::string const& path, std::string const& reason)
{
    Log::Error("Files: " + std::string(action) + " '" + path + "' failed: " + reason);
}

std::string MakeTemporaryFolder()
{
    std::error_code error;
    auto base = fs::temp_directory_path(error);
    if (error)
        base = "/tmp";
    // mkdtemp replaces the six X characters in place and creates the folder, so it needs this
    // writable string, which then holds the real name.
    std::string pattern = (base / "brenmar-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        return pattern;
    Log::Error("Files: cannot create a temporary persistent folder under '" + base.string() + "': " + std::strerror(errno));
    return {};
}

}

// The second member copies the first, which relies on m_persistentDataPath being declared before
// m_ownedTemporaryFolder.
Files::Files()
    : m_persistentDataPath(MakeTemporaryFolder())
    , m_ownedTemporaryFolder(m_persistentDataPath)
{
}

// m_ownedTemporaryFolder stays empty here, so the destructor leaves a folder given by the caller
// in place.
Files::Files(std::string persistentDataPath)
    : m_persistentDataPath(std::move(persistentDataPath))
{
}

Files::~Files()
{
    if (m_ownedTemporaryFolder.empty())
        return;
    // Removal goes by the owned name and not by m_persistentDataPath: after SetPersistentDataPath
    // the temporary folder is still the one deleted, and the app's real folder is kept.
    std::error_code error;
    fs::remove_all(m_ownedTemporaryFolder, error);
}

void Files::SetPersistentDataPath(std::string path) { m_persistentDataPath = std::move(path); }

// With "/data" as the persistent folder, "a/b.txt" becomes "/data/a/b.txt" and "/tmp/x" stays as
// it is. An empty path means the persistent folder itself, which is how List("") works.
std::string Files::Resolve(std::string_view path) const
{
    fs::path given(path);
    if (given.is_absolute())
        return given.string();
    return (fs::path(m_persistentDataPath) / given).string();
}

bool Files::CreateFolder(std::string_view path) const
{
    auto resolved = Resolve(path);
    std::error_code error;
    // A folder that already exists sets no error, so repeated calls succeed.
    fs::create_directories(resolved, error);
    if (error) {
        LogFailure("creating the folder", resolved, error.message());
        return false;
    }
    return true;
}

bool Files::Write(std::string_view path, char const* data, std::size_t size) const
{
    auto resolved = Resolve(path);
    std::error_code error;
    auto folder = fs::path(resolved).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, error);
    if (error) {
        LogFailure("creating the folder of", resolved, error.message());
        return false;
    }
    // Written beside the target and renamed over it: readers see the old or
    // the new content, never a torn one.
    std::string temporary = resolved + ".writing";
    {
        // A failed open leaves the stream in a failed state, which the single check after close
        // catches together with failed writes.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(data, static_cast<std::streamsize>(size));
        // Closing flushes the buffer, so an error such as a full disk may show only here; the
        // check and the rename must come after it.
        out.close();
        if (!out) {
            LogFailure("writing", resolved, std::strerror(errno));
            fs::remove(temporary, error);
            return false;
        }
    }
    // The temporary name lies in the target's own folder, so the rename stays within one file
    // system and can replace the old file in one step.
    fs::rename(temporary, resolved, error);
    if (error) {
        LogFailure("replacing", resolved, error.message());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool Files::WriteText(std::string_view path, std::string_view text) const
{
    return Write(path, text.data(), text.size());
}

bool Files::WriteBytes(std::string_view path, std::span<std::uint8_t const> bytes) const
{
    return Write(path, reinterpret_cast<char const*>(bytes.data()), bytes.size());
}

std::optional<std::string> Files::Read(std::string_view path) const
{
    auto resolved = Resolve(path);
    std::error_code error;
    // Tested before opening, so that a missing file returns without the log line a failed open
    // writes.
    if (!fs::exists(resolved, error))
        return std::nullopt;
    // Opening a folder as a stream can succeed on Linux and fail only on reading, so folders are
    // turned away by name first.
    if (fs::is_directory(resolved, error)) {
        LogFailure("reading", resolved, "it is a folder");
        return std::nullopt;
    }
    std::ifstream in(resolved, std::ios::binary);
    if (!in) {
        LogFailure("opening", resolved, std::strerror(errno));
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        LogFailure("reading", resolved, std::strerror(errno));
        return std::nullopt;
    }
    return content;
}

std::optional<std::string> Files::ReadText(std::string_view path) const
{
    auto text = Read(path);
    // substr clamps to the text's length, so content shorter than three bytes compares unequal and
    // is returned unchanged. One leading mark is removed, not a run of them.
    if (text && std::string_view(*text).substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text->erase(0, ByteOrderMark.size());
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(std::string_view path) const
{
    auto content = Read(path);
    if (!content)
        return std::nullopt;
    // Each char converts modulo 256, so a byte 0xFF held as a signed -1 comes out as 255 again.
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

bool Files::Delete(std::string_view path) const
{
    auto resolved = Resolve(path);
    std::error_code error;
    // fs::remove would also delete an empty folder, so folders are refused before it runs.
    if (fs::is_directory(resolved, error)) {
        LogFailure("deleting", resolved, "it is a folder");
        return false;
    }
    // Removing a missing file returns false without setting the error, which is why the error and
    // not the return value decides the result.
    fs::remove(resolved, error);
    if (error) {
        LogFailure("deleting", resolved, error.message());
        return false;
    }
    return true;
}

bool Files::Exists(std::string_view path) const
{
    std::error_code error;
    return fs::is_regular_file(Resolve(path), error);
}

// Unlike Read, a missing file is logged as an error here.
std::optional<std::int64_t> Files::Size(std::string_view path) const
{
    auto resolved = Resolve(path);
    std::error_code error;
    auto size = fs::file_size(resolved, error);
    if (error) {
        LogFailure("reading the size of", resolved, error.message());
        return std::nullopt;
    }
    return static_cast<std::int64_t>(size);
}

std::optional<std::vector<std::string>> Files::List(std::string_view folder) const
{
    auto resolved = Resolve(folder);
    std::error_code error;
    fs::directory_iterator it(resolved, error);
    if (error) {
        LogFailure("listing", resolved, error.message());
        return std::nullopt;
    }
    std::vector<std::string> names;
    // A failed increment sets the error and turns the iterator into the end one, so the loop may
    // finish normally; the check after it tells a failure from a complete listing.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        names.push_back(it->path().filename().string());
    }
    if (error) {
        LogFailure("listing", resolved, error.message());
        return std::nullopt;
    }
    // Directory order is unspecified; sorting gives callers a stable result.
    std::sort(names.begin(), names.end());
    return names;
}

}

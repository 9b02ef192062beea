#pragma once

#include "server/ApiCatalogue.h"

#include <boost/json/object.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>

namespace Brenmar::Server {

// One fixture read as an answer: a bare list of rows becomes the usual
// {"result":0,"ls":[…]}, and `result` is 0 when the file does not say.
// `head` is the answer's text without the stamp fields and without its
// closing brace, so the stamp is spliced in without serialising again.
struct Fixture {
    boost::json::object object;
    std::string head;
    std::optional<int32_t> result;

    // head + tail as one text. The text made last is kept and handed out
    // again while the tail stays the same (every answer of one second), so
    // an answer is neither copied nor sent in pieces.
    std::shared_ptr<std::string const> Stamped(std::string const& tail) const;

private:
    mutable std::mutex m_stampedMutex;
    mutable std::shared_ptr<std::string const> m_stamped;
};

// The answers on disk: fixtures/master/{Name}.json for the master tables and
// fixtures/player/{Name}.json for the player APIs. Each file is read and
// parsed once and kept until its modification time, size or inode changes,
// so fixtures can still be edited while the server runs: a kept file is
// looked at again at most every CheckInterval, so an edit shows in the
// answers within it. Only names from the API table reach it, so no request
// text becomes part of a path.
class FixtureStore {
public:
    enum class Status {
        Found,
        Missing,
        Broken,
    };

    struct Lookup {
        Status status { Status::Missing };
        std::shared_ptr<Fixture const> fixture; // set when Found
        std::string error;
    };

    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Looking at the file cost each answer a system call or two.
    static constexpr std::chrono::milliseconds CheckInterval { 100 };

    // `clock` says when a kept file is due for a look; the steady clock when
    // none is given.
    explicit FixtureStore(std::filesystem::path root, Clock clock = {});

    Lookup Load(ApiEntry const& api) const;
    std::filesystem::path PathOf(ApiEntry const& api) const;
    std::filesystem::path const& Root() const { return m_root; }

private:
    struct FileStamp {
        int64_t modifiedNanoseconds { 0 };
        int64_t size { 0 };
        uint64_t inode { 0 };
        bool operator==(FileStamp const&) const = default;
    };
    // One per API of the table, made with the store: its file name (building
    // it was a good part of an answer's own cost) and what was read from it.
    struct Slot {
        std::string path;
        // Guarded by m_mutex; `stamp` is set while `lookup` is kept.
        std::optional<FileStamp> stamp;
        Lookup lookup;
        // When the kept file was last seen unchanged, in steady nanoseconds.
        std::atomic<int64_t> checkedAt { 0 };
    };

    Lookup Load(std::string const& path, Slot* slot) const;
    Lookup Read(std::filesystem::path const& path) const;
    int64_t Now() const;

    std::filesystem::path m_root;
    Clock m_clock;
    // Never added to after construction, so finding a slot takes no lock.
    mutable std::map<std::string, Slot, std::less<>> m_slots;
    // Answers read the slots from every worker at once; only a changed file writes.
    mutable std::shared_mutex m_mutex;
};

}

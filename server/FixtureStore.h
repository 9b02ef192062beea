#pragma once

#include "server/ApiCatalogue.h"

#include <boost/json/object.hpp>

#include <filesystem>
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
// so fixtures can still be edited while the server runs. Only names from
// the API table reach it, so no request text becomes part of a path.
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

    explicit FixtureStore(std::filesystem::path root);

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
    struct Cached {
        FileStamp stamp;
        Lookup lookup;
    };

    Lookup Read(std::filesystem::path const& path) const;

    std::filesystem::path m_root;
    // Each API's file name, made once: building it was a good part of an
    // answer's own cost. Never changed after construction.
    std::map<std::string, std::string, std::less<>> m_paths;
    // Answers read it from every worker at once; only a changed file writes.
    mutable std::shared_mutex m_mutex;
    mutable std::map<std::string, Cached, std::less<>> m_cache;
};

}

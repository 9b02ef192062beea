#pragma once

#include "server/ApiCatalogue.h"

#include <boost/json/value.hpp>

#include <filesystem>
#include <string>

namespace Brenmar::Server {

// The answers on disk: fixtures/master/{Name}.json for the master tables and
// fixtures/player/{Name}.json for the player APIs. Files are read on every
// request so fixtures can be edited while the server runs. Only names from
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
        boost::json::value value;
        std::string error;
    };

    explicit FixtureStore(std::filesystem::path root);

    Lookup Load(ApiEntry const& api) const;
    std::filesystem::path PathOf(ApiEntry const& api) const;
    std::filesystem::path const& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

}

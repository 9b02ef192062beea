#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Server {

enum class ApiKind {
    Master,
    Player,
};

struct ApiEntry {
    int32_t number;
    std::string path;
    ApiKind kind;
    // Changes what the server holds for the player: a repeat of the same
    // signed request is answered from memory, not applied again.
    bool changesState { false };
    // The answer echoes a secret the player sent (the transfer password): its
    // repeat is kept in memory only and never written to the state file.
    bool answerHoldsSecret { false };
};

// Every API path the client may post to, with its number: the master tables
// (answered from fixtures/master/) and the player APIs (fixtures/player/).
class ApiCatalogue {
public:
    static ApiCatalogue const& Standard();

    // None for a path that is no API.
    ApiEntry const* Find(std::string_view path) const;
    std::vector<ApiEntry> const& Entries() const { return m_entries; }

private:
    explicit ApiCatalogue(std::vector<ApiEntry> entries);

    std::vector<ApiEntry> m_entries;
};

}

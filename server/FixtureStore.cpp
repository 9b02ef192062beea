#include "server/FixtureStore.h"

#include <boost/json/parse.hpp>

#include <fstream>
#include <sstream>

namespace Brenmar::Server {

FixtureStore::FixtureStore(std::filesystem::path root)
    : m_root(std::move(root))
{
}

std::filesystem::path FixtureStore::PathOf(ApiEntry const& api) const
{
    return m_root / (api.kind == ApiKind::Master ? "master" : "player") / (api.path + ".json");
}

FixtureStore::Lookup FixtureStore::Load(ApiEntry const& api) const
{
    Lookup lookup;
    std::ifstream file(PathOf(api), std::ios::binary);
    if (!file) {
        lookup.status = Status::Missing;
        lookup.error = "no fixture " + PathOf(api).string();
        return lookup;
    }
    std::ostringstream text;
    text << file.rdbuf();
    boost::system::error_code error;
    lookup.value = boost::json::parse(text.str(), error);
    if (error) {
        lookup.status = Status::Broken;
        lookup.error = "fixture " + PathOf(api).string() + " does not parse: " + error.message();
        lookup.value = nullptr;
        return lookup;
    }
    lookup.status = Status::Found;
    return lookup;
}

}

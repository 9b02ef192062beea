/*
 * Completes answers with the server time and four version strings. CurrentVersions reads the
 * versions from the AppInfo fixture; they then go through Apply into a JSON object, or through
 * Tail into text that follows an unclosed head. CurrentVersions and Tail each keep their last
 * result per thread and rebuild it when their input changes.
 */
#include "server/AnswerStamp.h"

#include "server/ApiCatalogue.h"
#include "server/FixtureStore.h"

#include <boost/json/serialize.hpp>

#include <optional>

namespace Brenmar::Server {

AnswerStamp::Versions AnswerStamp::CurrentVersions(FixtureStore const& fixtures)
{
    static ApiEntry const& appInfo = *ApiCatalogue::Standard().Find("AppInfo");
    auto lookup = fixtures.Load(appInfo);
    if (!lookup.fixture)
        return {};
    // Every answer asks; the versions change only with the AppInfo file.
    thread_local std::shared_ptr<Fixture const> readFrom;
    thread_local Versions read;
    // Comparing pointers is enough because readFrom keeps its fixture alive, so a newer one can't
    // reuse the address.
    if (lookup.fixture == readFrom)
        return read;
    Versions versions;
    auto const& object = lookup.fixture->object;
    auto take = [&](char const* key, std::string& into) {
        // A key that is absent or not a string leaves the default, such as "1" for mst_ver.
        if (auto const* value = object.if_contains(key); value && value->is_string())
            into = value->as_string();
    };
    take("ver", versions.ver);
    take("next_ver", versions.next_ver);
    take("mst_ver", versions.mst_ver);
    take("asset_ver", versions.asset_ver);
    readFrom = std::move(lookup.fixture);
    read = versions;
    return versions;
}

void AnswerStamp::Apply(boost::json::object& answer, Versions const& versions, std::string const& serverTime)
{
    // A result the handler set is kept, while the stamp fields below overwrite what is there.
    if (!answer.contains("result"))
        answer["result"] = 0;
    answer["server_time"] = serverTime;
    answer["ver"] = versions.ver;
    answer["next_ver"] = versions.next_ver;
    answer["mst_ver"] = versions.mst_ver;
    answer["asset_ver"] = versions.asset_ver;
}

std::string const& AnswerStamp::Tail(std::string_view head, Versions const& versions, std::string const& serverTime)
{
    // The same tail serves every answer of one second; only a fixture with
    // no fields of its own differs (no comma).
    struct Made {
        Versions versions;
        std::string serverTime;
        bool bare { false };
        std::string tail;
    };
    thread_local std::optional<Made> last;
    bool const bare = head == "{";
    if (last && last->bare == bare && last->serverTime == serverTime && last->versions == versions)
        return last->tail;
    std::string const* values[] = { &serverTime, &versions.ver, &versions.next_ver, &versions.mst_ver, &versions.asset_ver };
    std::string tail;
    for (std::size_t i = 0; i < Keys.size(); ++i) {
        // After the head {"result":0 the first key needs a comma; after a bare { a comma would
        // break the JSON.
        tail += i == 0 && bare ? "\"" : ",\"";
        tail += Keys[i];
        tail += "\":";
        // Serialising the value adds its quotes and escapes it.
        tail += boost::json::serialize(boost::json::string_view(*values[i]));
    }
    tail.push_back('}');
    last = Made { versions, serverTime, bare, std::move(tail) };
    return last->tail;
}

}

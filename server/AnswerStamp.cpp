#include "server/AnswerStamp.h"

#include "server/ApiCatalogue.h"
#include "server/FixtureStore.h"

namespace Brenmar::Server {

AnswerStamp::Versions AnswerStamp::CurrentVersions(FixtureStore const& fixtures)
{
    Versions versions;
    auto const* appInfo = ApiCatalogue::Standard().Find("AppInfo");
    auto lookup = fixtures.Load(*appInfo);
    auto const* object = lookup.value.if_object();
    if (!object)
        return versions;
    auto take = [&](char const* key, std::string& into) {
        if (auto const* value = object->if_contains(key); value && value->is_string())
            into = value->as_string();
    };
    take("ver", versions.ver);
    take("next_ver", versions.next_ver);
    take("mst_ver", versions.mst_ver);
    take("asset_ver", versions.asset_ver);
    return versions;
}

void AnswerStamp::Apply(boost::json::object& answer, Versions const& versions, std::string const& serverTime)
{
    if (!answer.contains("result"))
        answer["result"] = 0;
    answer["server_time"] = serverTime;
    auto fill = [&](char const* key, std::string const& value) {
        if (!answer.contains(key))
            answer[key] = value;
    };
    fill("ver", versions.ver);
    fill("next_ver", versions.next_ver);
    fill("mst_ver", versions.mst_ver);
    fill("asset_ver", versions.asset_ver);
}

}

#include "server/FixtureStore.h"

#include "server/AnswerStamp.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace Brenmar::Server {

namespace {

// A file written this recently may be written again within the file
// system's time granularity without its stamp changing: read it afresh.
constexpr int64_t SettledNanoseconds = 50'000'000;

}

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
    auto path = PathOf(api);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::lock_guard lock(m_mutex);
        m_cache.erase(path.native());
        return { Status::Missing, nullptr, "no fixture " + path.string() };
    }
    FileStamp stamp { static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
        static_cast<int64_t>(info.st_size), static_cast<uint64_t>(info.st_ino) };
    {
        std::shared_lock lock(m_mutex);
        if (auto found = m_cache.find(path.native()); found != m_cache.end() && found->second.stamp == stamp)
            return found->second.lookup;
    }
    Lookup lookup = Read(path);
    auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    std::lock_guard lock(m_mutex);
    if (now - stamp.modifiedNanoseconds >= SettledNanoseconds)
        m_cache[path.native()] = Cached { stamp, lookup };
    else
        m_cache.erase(path.native());
    return lookup;
}

FixtureStore::Lookup FixtureStore::Read(std::filesystem::path const& path) const
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file)
        return { Status::Missing, nullptr, "no fixture " + path.string() };
    boost::system::error_code error;
    auto value = boost::json::parse(text.str(), error);
    if (error)
        return { Status::Broken, nullptr, "fixture " + path.string() + " does not parse: " + error.message() };

    auto fixture = std::make_shared<Fixture>();
    if (auto* rows = value.if_array()) {
        fixture->object["result"] = 0;
        fixture->object["ls"] = std::move(*rows);
    } else if (auto* object = value.if_object()) {
        fixture->object = std::move(*object);
        if (!fixture->object.contains("result"))
            fixture->object["result"] = 0;
    } else {
        return { Status::Broken, nullptr, "fixture " + path.string() + " is neither an object nor a list" };
    }
    if (auto const* result = fixture->object.if_contains("result"); result && result->is_int64()
        && result->as_int64() >= INT32_MIN && result->as_int64() <= INT32_MAX)
        fixture->result = static_cast<int32_t>(result->as_int64());
    boost::json::object unstamped = fixture->object;
    for (auto key : AnswerStamp::Keys)
        unstamped.erase(key);
    fixture->head = boost::json::serialize(unstamped);
    fixture->head.pop_back();
    return { Status::Found, std::move(fixture), {} };
}

}

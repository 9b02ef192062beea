/*
 * Answers fixture loads from memory and goes back to the disk when a kept file is due for a look.
 * A load of a known API tries the kept lookup under a shared lock, then compares a fresh stat with
 * the kept stamp, and last reads and parses the file with no lock held. Parsed fixtures are handed
 * out by shared pointer, so a caller may go on using one after its slot has been replaced. A
 * Broken result is kept like a Found one; a Missing one is not.
 */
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

std::shared_ptr<std::string const> Fixture::Stamped(std::string const& tail) const
{
    std::lock_guard lock(m_stampedMutex);
    // The kept text begins with `head`, so comparing what follows it is enough and builds no new
    // string on a match.
    if (m_stamped && std::string_view(*m_stamped).substr(head.size()) == tail)
        return m_stamped;
    // A new string is made instead of changing the kept one, because earlier callers may still be
    // reading that.
    auto text = std::make_shared<std::string>();
    text->reserve(head.size() + tail.size());
    text->append(head).append(tail);
    m_stamped = std::move(text);
    return m_stamped;
}

FixtureStore::FixtureStore(std::filesystem::path root, Clock clock)
    : m_root(std::move(root))
    , m_clock(std::move(clock))
{
    for (auto const& api : ApiCatalogue::Standard().Entries())
        m_slots[api.path].path = PathOf(api).native();
}

std::filesystem::path FixtureStore::PathOf(ApiEntry const& api) const
{
    return m_root / (api.kind == ApiKind::Master ? "master" : "player") / (api.path + ".json");
}

int64_t FixtureStore::Now() const
{
    auto now = m_clock ? m_clock() : std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
}

FixtureStore::Lookup FixtureStore::Load(ApiEntry const& api) const
{
    // The slot's address stays valid without a lock because the map gains no entries after
    // construction.
    if (auto known = m_slots.find(api.path); known != m_slots.end())
        return Load(known->second.path, &known->second);
    return Load(PathOf(api).native(), nullptr);
}

FixtureStore::Lookup FixtureStore::Load(std::string const& path, Slot* slot) const
{
    int64_t const now = slot ? Now() : 0;
    // With the 100 ms interval a look 99 ms old still stands and one 100 ms old is due. A negative
    // age, as when another thread stored a later time after this one read its clock, counts as due
    // too. It reads through `slot`, so call it only when there is one.
    auto const due = [&] {
        int64_t const since = now - slot->checkedAt.load(std::memory_order_relaxed);
        return since < 0 || since >= std::chrono::nanoseconds(CheckInterval).count();
    };
    if (slot) {
        std::shared_lock lock(m_mutex);
        if (slot->stamp && !due())
            return slot->lookup;
    }
    struct stat info {};
    // A directory of that name counts as missing. Clearing the stamp sends the next load straight
    // back to stat, so a file that appears is found without waiting for the interval.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (slot) {
            std::lock_guard lock(m_mutex);
            slot->stamp.reset();
            slot->lookup = {};
        }
        return { Status::Missing, nullptr, "no fixture " + path };
    }
    // Taken before the read: if the file is replaced in between, the older stamp stays beside the
    // newer text and the next look reads it again.
    FileStamp stamp { static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
        static_cast<int64_t>(info.st_size), static_cast<uint64_t>(info.st_ino) };
    if (slot) {
        std::shared_lock lock(m_mutex);
        if (slot->stamp == stamp) {
            // Several readers may store this at once under the shared lock, which is why it is
            // atomic.
            slot->checkedAt.store(now, std::memory_order_relaxed);
            return slot->lookup;
        }
    }
    Lookup lookup = Read(path);
    if (!slot)
        return lookup;
    // File times are wall time, so their age is not measured with the store's own clock.
    auto wallNow = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    std::lock_guard lock(m_mutex);
    // A file modified 20 ms ago is returned but not kept. One dated in the future gives a negative
    // age and is not kept either.
    if (wallNow - stamp.modifiedNanoseconds >= SettledNanoseconds) {
        slot->stamp = stamp;
        slot->lookup = lookup;
        slot->checkedAt.store(now, std::memory_order_relaxed);
    } else {
        slot->stamp.reset();
        slot->lookup = {};
    }
    return lookup;
}

FixtureStore::Lookup FixtureStore::Read(std::filesystem::path const& path) const
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file gets past this check and ends as Broken, since empty text is not JSON.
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
    // A result such as 3000000000 or "0" stays in `object` but leaves `result` unset.
    if (auto const* result = fixture->object.if_contains("result"); result && result->is_int64()
        && result->as_int64() >= INT32_MIN && result->as_int64() <= INT32_MAX)
        fixture->result = static_cast<int32_t>(result->as_int64());
    // The fields are erased from a copy, so `object` still holds them as the file gave them.
    boost::json::object unstamped = fixture->object;
    for (auto key : AnswerStamp::Keys)
        unstamped.erase(key);
    fixture->head = boost::json::serialize(unstamped);
    fixture->head.pop_back();
    return { Status::Found, std::move(fixture), {} };
}

}

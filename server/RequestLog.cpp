/*
 * Keeps a bounded history of requests in memory and gives it out as records or JSON. Add numbers
 * each record, counts its estimated cost and drops records from the front until both limits hold.
 * One mutex guards the records and their totals, and the readers return copies, so a result stays
 * valid when the log changes afterwards.
 */
#include "server/RequestLog.h"

namespace Brenmar::Server {

// `dataBytes` is left out, as it serves only the log's own accounting. A request answered without
// a result code shows null.
boost::json::value RequestRecord::ToJson() const
{
    boost::json::object object;
    object["sequence"] = sequence;
    object["path"] = path;
    object["api"] = api;
    object["version"] = version;
    object["ts"] = timeStamp;
    object["data"] = data;
    object["signature_ok"] = signatureOk;
    object["time"] = time;
    object["status"] = status;
    if (result)
        object["result"] = *result;
    else
        object["result"] = nullptr;
    object["fault"] = fault;
    object["replayed"] = replayed;
    return object;
}

namespace {

// What a record holds: parsed data takes about twice its text.
std::size_t CostOf(RequestRecord const& record)
{
    return 2 * record.dataBytes + record.path.size() + record.api.size() + record.version.size() + record.timeStamp.size()
        + record.time.size() + record.fault.size() + sizeof(RequestRecord);
}

}

void RequestLog::Add(RequestRecord record)
{
    // Every worker adds here: the oldest record (usually the only one to
    // go) is freed once the lock is let go.
    RequestRecord oldest;
    std::lock_guard lock(m_mutex);
    record.sequence = m_nextSequence++;
    // Counted before the move below empties the record's texts.
    m_bytes += CostOf(record);
    m_records.push_back(std::move(record));
    // The newest record stays even when it alone passes MaxBytes.
    while (m_records.size() > MaxRecords || (m_bytes > MaxBytes && m_records.size() > 1)) {
        // The cost is worked out again, not stored, so it must be taken before the move and a
        // stored record must not change, or m_bytes would drift.
        m_bytes -= CostOf(m_records.front());
        oldest = std::move(m_records.front());
        m_records.pop_front();
        ++m_dropped;
    }
}

std::vector<RequestRecord> RequestLog::Records() const
{
    std::lock_guard lock(m_mutex);
    return { m_records.begin(), m_records.end() };
}

std::size_t RequestLog::Bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

int64_t RequestLog::Dropped() const
{
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

std::vector<RequestRecord> RequestLog::RecordsOf(std::string const& api) const
{
    std::lock_guard lock(m_mutex);
    std::vector<RequestRecord> found;
    for (auto const& record : m_records) {
        if (record.api == api)
            found.push_back(record);
    }
    return found;
}

boost::json::value RequestLog::ToJson() const
{
    std::lock_guard lock(m_mutex);
    boost::json::array entries;
    for (auto const& record : m_records)
        entries.push_back(record.ToJson());
    return boost::json::object { { "entries", std::move(entries) }, { "dropped", m_dropped } };
}

// The sequence numbers run on, so records added later are not confused with those read before.
void RequestLog::Clear()
{
    std::lock_guard lock(m_mutex);
    m_records.clear();
    m_bytes = 0;
    m_dropped = 0;
}

}

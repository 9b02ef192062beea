#include "server/RequestLog.h"

namespace Brenmar::Server {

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

void RequestLog::Add(RequestRecord record)
{
    // Every worker adds here: the oldest record (usually the only one to
    // go) is freed once the lock is let go.
    RequestRecord oldest;
    std::lock_guard lock(m_mutex);
    record.sequence = m_nextSequence++;
    m_dataBytes += record.dataBytes;
    m_records.push_back(std::move(record));
    while (m_records.size() > MaxRecords || (m_dataBytes > MaxDataBytes && m_records.size() > 1)) {
        m_dataBytes -= m_records.front().dataBytes;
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

void RequestLog::Clear()
{
    std::lock_guard lock(m_mutex);
    m_records.clear();
    m_dataBytes = 0;
    m_dropped = 0;
}

}

#pragma once

#include "server/HttpSetup.h"

#include <boost/json/value.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Server {

// What one request looked like to the server, for tests to read. It keeps
// the parsed `data` of a correctly signed request (tests check what the
// client sent), so it stays in memory and is only handed out through the
// token-guarded control endpoint on loopback.
struct RequestRecord {
    int64_t sequence { 0 };
    std::string path;        // the request path without the query
    std::string api;         // the API path name; empty for a path that is none
    std::string version;     // the version segment of the path
    std::string timeStamp;   // the `ts` query value
    boost::json::value data; // the parsed `data`; null when the body had none or its signature failed
    std::size_t dataBytes { 0 }; // the size of `data` as sent, for the log's bound
    bool signatureOk { false };
    std::string time;        // server time when the answer was made
    int32_t status { 0 };    // HTTP status answered; 0 for a dropped connection
    std::optional<int32_t> result; // result code answered, when the answer had one
    std::string fault;       // the injected fault kind, empty when none
    bool replayed { false }; // a repeat answered with the first answer

    boost::json::value ToJson() const;
};

// The recent requests, as a ring: the oldest give way once there are more
// than `MaxRecords` or what they hold (their data, path and texts) passes
// `MaxBytes`, and are counted as dropped, so a long run or a flood keeps
// the memory bounded.
class RequestLog {
public:
    static constexpr std::size_t MaxRecords = 4096;
    static constexpr std::size_t MaxBytes = HttpSetup::RequestLogBytes;

    void Add(RequestRecord record);
    std::vector<RequestRecord> Records() const;
    std::size_t Bytes() const;
    std::vector<RequestRecord> RecordsOf(std::string const& api) const;
    // {"entries":[…],"dropped":N}
    boost::json::value ToJson() const;
    int64_t Dropped() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::deque<RequestRecord> m_records;
    std::size_t m_bytes { 0 };
    int64_t m_dropped { 0 };
    int64_t m_nextSequence { 1 };
};

}

#pragma once

#include <boost/json/value.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Server {

// What one request looked like to the server, for tests to read. It keeps
// the parsed `data` (tests check what the client sent), so it stays in
// memory and is only handed out through the control endpoint on loopback.
struct RequestRecord {
    int64_t sequence { 0 };
    std::string path;        // the request path without the query
    std::string api;         // the API path name; empty for a path that is none
    std::string version;     // the version segment of the path
    std::string timeStamp;   // the `ts` query value
    boost::json::value data; // the parsed `data`; null when the body had none
    bool signatureOk { false };
    std::string time;        // server time when the answer was made
    int32_t status { 0 };    // HTTP status answered; 0 for a dropped connection
    std::optional<int32_t> result; // result code answered, when the answer had one
    std::string fault;       // the injected fault kind, empty when none

    boost::json::value ToJson() const;
};

class RequestLog {
public:
    void Add(RequestRecord record);
    std::vector<RequestRecord> Records() const;
    std::vector<RequestRecord> RecordsOf(std::string const& api) const;
    boost::json::value ToJson() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<RequestRecord> m_records;
    int64_t m_nextSequence { 1 };
};

}

#pragma once

#include "net/APIType.h"

#include <cstdint>
#include <string>

namespace Brenmar::Net {

// One row of the API table: the number sent along in the envelope and the
// path name on the server.
class APIDataBase {
public:
    APIDataBase(APIType type, std::string url)
        : m_apiId(static_cast<std::int32_t>(type))
        , m_apimasterType(type)
        , m_apiUrl(std::move(url))
    {
    }

    std::int32_t ApiId() const { return m_apiId; }
    APIType ApimasterType() const { return m_apimasterType; }
    std::string const& ApiUrl() const { return m_apiUrl; }

private:
    std::int32_t m_apiId;
    APIType m_apimasterType;
    std::string m_apiUrl;
};

}

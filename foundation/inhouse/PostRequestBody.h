#pragma once

#include "foundation/RecordJson.h"
#include "foundation/inhouse/PLNetworkUtility.h"
#include "platform/core/Log.h"

#include <exception>
#include <optional>
#include <string>

namespace Pellorin {

// The body every request is sent in: {"data":<record>,"hash_key":"<hex>"}.
// The record is written once; that exact text is signed and spliced into the
// body, so what the server checks is byte for byte what it receives. A record
// that cannot be written (NaN, broken UTF-8) is an error: nothing is signed or
// sent for it.
template<typename T>
class PostRequestBody {
public:
    // No record: data and hash_key are null.
    PostRequestBody() = default;

    // Throws Brenmar::Json::WriteError when the record cannot be written.
    explicit PostRequestBody(T requestData)
        : m_dataText(Brenmar::Json::Write(requestData))
        , m_hashKey(PLNetworkUtility::SHA256String(m_dataText))
        , m_data(std::move(requestData))
    {
    }

    // The same, logging the failure and giving none instead of throwing.
    static std::optional<PostRequestBody> Create(T requestData)
    {
        try {
            return PostRequestBody(std::move(requestData));
        } catch (std::exception const& error) {
            // A record JSON cannot hold, or a signature that could not be made.
            platform::Log::Error(std::string("PostRequestBody: request not sent: ") + error.what());
            return std::nullopt;
        }
    }

    std::optional<T> const& Data() const { return m_data; }
    // The signed text of `data`; empty without a record.
    std::string const& DataText() const { return m_dataText; }
    std::optional<std::string> const& HashKey() const { return m_hashKey; }

    std::string ToJSON() const
    {
        if (!m_data)
            return R"({"data":null,"hash_key":null})";
        std::string body;
        body.reserve(m_dataText.size() + m_hashKey->size() + 24);
        body += R"({"data":)";
        body += m_dataText;
        body += R"(,"hash_key":")";
        body += *m_hashKey;
        body += R"("})";
        return body;
    }

private:
    std::string m_dataText;
    std::optional<std::string> m_hashKey;
    std::optional<T> m_data;
};

}

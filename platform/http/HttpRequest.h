#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::http {

// One HTTP exchange started by a Transport. The caller keeps the handle and
// reads it after each Poll; the transport settles it. Dropping the last handle
// of an unfinished request cancels its transfer at the next Poll.
//
// When done, exactly one of these holds: a network error (HasNetworkError,
// with the client's error text), or an answer with its status code and body
// (any status: telling 200 from the rest is the caller's business).
class HttpRequest {
public:
    std::string const& Url() const { return m_url; }

    bool IsDone() const { return m_done; }
    bool HasNetworkError() const { return !m_networkError.empty(); }
    std::string const& NetworkError() const { return m_networkError; }
    // The answer's status; 0 while there is none.
    std::int32_t StatusCode() const { return m_statusCode; }
    std::string const& Body() const { return m_body; }
    // Hands the body over (it is empty afterwards), for a reader that keeps it.
    std::string TakeBody() { return std::move(m_body); }

    // Room a transport leaves after a body's bytes: a JSON reader may read
    // that far past the end, so a body is read where it was received.
    static constexpr std::size_t BodyPadding = 64;

    // Ends the request at once as the network error "aborted"; the transfer
    // itself is torn down at the transport's next Poll. No effect when done.
    void Abort();
    bool IsAborted() const { return m_aborted; }

private:
    friend class Transport;
    explicit HttpRequest(std::string url)
        : m_url(std::move(url))
    {
    }

    std::string m_url;
    std::string m_networkError;
    std::string m_body;
    std::int32_t m_statusCode { 0 };
    bool m_done { false };
    bool m_aborted { false };
};

}

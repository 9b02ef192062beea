#pragma once

#include "platform/http/HttpRequest.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::http {

// The HTTP client of the request road: POSTs (and GETs) whose progress is polled once
// per frame on the main thread. Nothing here blocks but Wait, and nothing
// here keeps a deadline: the caller times its requests out and aborts them.
// Request bodies are never logged.
class Transport {
public:
    virtual ~Transport() = default;

    // Starts a POST of `body` (raw bytes, sent as they are) with the one
    // header "Content-Type: <contentType>". The answer arrives through Poll.
    virtual std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string_view contentType) = 0;
    // One header of the caller's beside the content type (the local
    // server's control door takes its token in one). Its value is never logged.
    struct Header {
        std::string name;
        std::string value;

        bool operator==(Header const&) const = default;
    };
    // The same POST with `headers` added; a name or value holding a line
    // break or a colon in the name is refused as a network error, unsent.
    virtual std::shared_ptr<HttpRequest> PostWithHeaders(std::string url, std::string body, std::string_view contentType,
        std::vector<Header> headers) = 0;
    // Starts a GET of `url`, with no body and no header of ours.
    virtual std::shared_ptr<HttpRequest> Get(std::string url) = 0;
    // Advances every transfer; finished requests are settled here.
    virtual void Poll() = 0;
    // Blocks until network activity or `timeout`, for loops that have nothing
    // else to do (tests, an idle driver). Returns at once with nothing in flight.
    virtual void Wait(std::chrono::milliseconds timeout) = 0;
    virtual std::size_t InFlight() const = 0;

protected:
    static std::shared_ptr<HttpRequest> MakeRequest(std::string url);
    static void Answer(HttpRequest& request, std::int32_t statusCode, std::string body);
    static void Fail(HttpRequest& request, std::string networkError);
    // A request failed at once when a header could split or end the header
    // block; null when every header is safe to send.
    static std::shared_ptr<HttpRequest> RefusedForHeaders(std::string const& url, std::vector<Header> const& headers);
};

}

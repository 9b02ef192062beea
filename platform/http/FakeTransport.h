#pragma once

#include "platform/http/Transport.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform::http {

// What the fake does with one attempt.
struct FakeReply {
    enum class Kind {
        Answer,
        NetworkError,
        // Stays in flight until aborted or dropped: the caller's time-out path.
        Never,
    };

    static FakeReply Status(std::int32_t statusCode, std::string body);
    static FakeReply Ok(std::string body) { return Status(200, std::move(body)); }
    static FakeReply Error(std::string networkError);
    static FakeReply NeverCompletes();

    Kind kind { Kind::Answer };
    std::int32_t statusCode { 200 };
    std::string body;
    std::string networkError;
    // How many Polls the attempt takes; at least 1, as over a real network.
    int polls { 1 };
};

// One request as the fake received it: a POST, or a GET (no body, no content type).
struct PostedRequest {
    std::string url;
    std::string body;
    std::string contentType;
    std::string method { "POST" };
    // The caller's own headers, beside the content type.
    std::vector<Transport::Header> headers {};

    bool operator==(PostedRequest const&) const = default;
};

// A scripted transport for unit tests: each request takes the next scripted
// reply, in order, and settles after that reply's number of Polls. One with
// nothing scripted fails as a network error (and logs a warning), so a test
// that forgot a reply ends instead of hanging.
class FakeTransport final : public Transport {
public:
    FakeTransport() = default;
    // Like the real one: requests still in flight end as "transport closed".
    ~FakeTransport() override;

    void Script(FakeReply reply);
    std::size_t ScriptedLeft() const { return m_script.size(); }

    std::vector<PostedRequest> const& Posted() const { return m_posted; }
    void ClearPosted() { m_posted.clear(); }

    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string_view contentType) override;
    std::shared_ptr<HttpRequest> PostWithHeaders(std::string url, std::string body, std::string_view contentType,
        std::vector<Header> headers) override;
    std::shared_ptr<HttpRequest> Get(std::string url) override;
    void Poll() override;
    void Wait(std::chrono::milliseconds) override { }
    std::size_t InFlight() const override { return m_inFlight.size(); }

private:
    struct Attempt {
        std::shared_ptr<HttpRequest> request;
        FakeReply reply;
    };

    std::shared_ptr<HttpRequest> Start(PostedRequest received);

    std::deque<FakeReply> m_script;
    std::vector<PostedRequest> m_posted;
    std::vector<Attempt> m_inFlight;
};

}

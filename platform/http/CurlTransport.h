#pragma once

#include "platform/http/Transport.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::http {

// The real transport, on libcurl's multi interface: any number of transfers
// at once, advanced without blocking by Poll. TLS certificates and host names
// are always verified; redirects are not followed (a 3xx is an answer like
// any other); only http and https are spoken. libcurl keeps no overall
// time-out of its own, since the caller keeps the deadline of each attempt.
//
// Finished transfers leave their libcurl handle for the next request (its
// constant settings and receive buffer stay; each request sets its own
// address, body, header list and targets), and each content type's header
// list is built once.
class CurlTransport final : public Transport {
public:
    CurlTransport();
    // Requests still in flight end as the network error "transport closed".
    ~CurlTransport() override;
    CurlTransport(CurlTransport const&) = delete;
    CurlTransport& operator=(CurlTransport const&) = delete;

    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string_view contentType) override;
    std::shared_ptr<HttpRequest> PostWithHeaders(std::string url, std::string body, std::string_view contentType,
        std::vector<Header> headers) override;
    std::shared_ptr<HttpRequest> Get(std::string url) override;
    void Poll() override;
    void Wait(std::chrono::milliseconds timeout) override;
    std::size_t InFlight() const override { return m_transfers.size(); }

private:
    struct Transfer;

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* target);
    void DropAbandoned();
    void Finish(void* easy, int result);
    // An idle handle, or a new one with the settings every request shares; null when libcurl fails.
    void* TakeHandle();
    void* HeadersFor(std::string_view contentType);
    // A POST of `body` with that content type (and the caller's headers), or a GET without one.
    std::shared_ptr<HttpRequest> Start(std::string url, std::string body, std::string_view const* contentType,
        std::vector<Header> const& headers = {});

    void* m_multi { nullptr };
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::vector<void*> m_idle;
    std::vector<std::pair<std::string, void*>> m_headers;
};

}

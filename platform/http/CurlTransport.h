#pragma once

#include "platform/http/Transport.h"

#include <memory>
#include <vector>

namespace platform::http {

// The real transport, on libcurl's multi interface: any number of transfers
// at once, advanced without blocking by Poll. TLS certificates and host names
// are always verified; redirects are not followed (a 3xx is an answer like
// any other); only http and https are spoken. libcurl keeps no overall
// time-out of its own, since the caller keeps the deadline of each attempt.
class CurlTransport final : public Transport {
public:
    CurlTransport();
    // Requests still in flight end as the network error "transport closed".
    ~CurlTransport() override;
    CurlTransport(CurlTransport const&) = delete;
    CurlTransport& operator=(CurlTransport const&) = delete;

    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string_view contentType) override;
    void Poll() override;
    void Wait(std::chrono::milliseconds timeout) override;
    std::size_t InFlight() const override { return m_transfers.size(); }

private:
    struct Transfer;

    void DropAbandoned();
    void Finish(void* easy, int result);

    void* m_multi { nullptr };
    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

}

#include "platform/http/CurlTransport.h"

#include "platform/core/Log.h"

#include <curl/curl.h>

#include <algorithm>

namespace platform::http {

namespace {

bool InitialiseCurl()
{
    static bool const initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* target)
{
    auto& body = *static_cast<std::string*>(target);
    auto const length = size * count;
    // Grown with the reader's room already after it, so the finished body is not copied again.
    auto const needed = body.size() + length + HttpRequest::BodyPadding;
    if (body.capacity() < needed)
        body.reserve(std::max(body.capacity() * 2, needed));
    body.append(data, length);
    return length;
}

}

// The curl side of one request; the caller's handle only sees the result.
struct CurlTransport::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy { nullptr };
    CURLM* multi { nullptr };
    curl_slist* headers { nullptr };
    // Sent from here: libcurl reads the body in place while it uploads.
    std::string body;
    std::string received;
    char errorText[CURL_ERROR_SIZE] {};

    ~Transfer()
    {
        if (easy) {
            if (multi)
                curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

CurlTransport::CurlTransport()
{
    if (InitialiseCurl())
        m_multi = curl_multi_init();
    if (!m_multi)
        Log::Error("CurlTransport: libcurl could not be set up; every request will fail");
}

CurlTransport::~CurlTransport()
{
    for (auto& transfer : m_transfers)
        Fail(*transfer->request, "transport closed");
    m_transfers.clear();
    if (m_multi)
        curl_multi_cleanup(Multi(m_multi));
}

std::shared_ptr<HttpRequest> CurlTransport::Post(std::string url, std::string body, std::string_view contentType)
{
    auto request = MakeRequest(url);
    if (!m_multi) {
        Fail(*request, "libcurl is not available");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->body = std::move(body);
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        Fail(*request, "libcurl could not create a transfer");
        return request;
    }
    std::string header = "Content-Type: " + std::string(contentType);
    transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    // No "Expect: 100-continue" round trip before the body.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    CURL* easy = transfer->easy;
    bool configured = true;
    auto set = [&](CURLoption option, auto value) {
        configured = configured && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    set(CURLOPT_POSTFIELDS, transfer->body.data());
    set(CURLOPT_HTTPHEADER, transfer->headers);
    set(CURLOPT_WRITEFUNCTION, &Receive);
    set(CURLOPT_WRITEDATA, &transfer->received);
    set(CURLOPT_ERRORBUFFER, transfer->errorText);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // The caller's deadline rules; libcurl's own overall limit stays off.
    set(CURLOPT_TIMEOUT_MS, 0L);
    // No signals: the name resolver must not interrupt the main thread.
    set(CURLOPT_NOSIGNAL, 1L);
    if (!configured) {
        Fail(*request, "libcurl rejected the request settings");
        return request;
    }
    if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK) {
        Fail(*request, "libcurl could not start the transfer");
        return request;
    }
    transfer->multi = Multi(m_multi);
    m_transfers.push_back(std::move(transfer));
    return request;
}

void CurlTransport::DropAbandoned()
{
    // Aborted requests, and requests whose caller let go of the handle.
    std::erase_if(m_transfers, [](auto const& transfer) {
        return transfer->request->IsDone() || transfer->request.use_count() == 1;
    });
}

void CurlTransport::Finish(void* easy, int result)
{
    auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
        [easy](auto const& transfer) { return transfer->easy == easy; });
    if (it == m_transfers.end())
        return;
    auto& transfer = **it;
    if (result != CURLE_OK) {
        std::string text = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(static_cast<CURLcode>(result));
        Fail(*transfer.request, std::move(text));
    } else {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        Answer(*transfer.request, static_cast<std::int32_t>(status), std::move(transfer.received));
    }
    m_transfers.erase(it);
}

void CurlTransport::Poll()
{
    DropAbandoned();
    if (!m_multi || m_transfers.empty())
        return;
    int running = 0;
    CURLMcode code = curl_multi_perform(Multi(m_multi), &running);
    if (code != CURLM_OK) {
        Log::Error(std::string("CurlTransport: ") + curl_multi_strerror(code));
        return;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &left)) {
        if (message->msg == CURLMSG_DONE)
            Finish(message->easy_handle, message->data.result);
    }
}

void CurlTransport::Wait(std::chrono::milliseconds timeout)
{
    if (!m_multi || m_transfers.empty())
        return;
    curl_multi_poll(Multi(m_multi), nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

}

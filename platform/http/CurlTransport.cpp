#include "platform/http/CurlTransport.h"

#include "platform/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>

namespace platform::http {

namespace {

bool InitialiseCurl()
{
    static bool const initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// Handles kept for later requests; more than this many idle are closed.
constexpr std::size_t MaxIdleHandles = 4;
// Read per receive call: a typical answer arrives in one or two pieces.
constexpr long ReceiveBufferBytes = 256 * 1024;
// A body announced larger than this is not reserved up front; it grows as it arrives.
constexpr curl_off_t MaxReservedBytes = 64 * 1024 * 1024;

}

// The curl side of one request; the caller's handle only sees the result.
struct CurlTransport::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy { nullptr };
    CURLM* multi { nullptr };
    // Sent from here: libcurl reads the body in place while it uploads.
    std::string body;
    std::string received;
    char errorText[CURL_ERROR_SIZE] {};
    // This request's own header list, when the caller added headers.
    curl_slist* ownHeaders { nullptr };

    ~Transfer()
    {
        curl_slist_free_all(ownHeaders);
        if (easy) {
            if (multi)
                curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
    }
};

std::size_t CurlTransport::Receive(char* data, std::size_t size, std::size_t count, void* target)
{
    auto& transfer = *static_cast<CurlTransport::Transfer*>(target);
    auto& body = transfer.received;
    auto const length = size * count;
    try {
        // Sized once from the announced length where there is one, with the
        // reader's room after it, so the finished body is not copied again.
        if (body.empty()) {
            curl_off_t announced = -1;
            if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0
                && announced <= MaxReservedBytes)
                body.reserve(static_cast<std::size_t>(announced) + HttpRequest::BodyPadding);
        }
        auto const needed = body.size() + length + HttpRequest::BodyPadding;
        if (body.capacity() < needed)
            body.reserve(std::max(body.capacity() * 2, needed));
        body.append(data, length);
    } catch (std::exception const&) {
        // No exception may cross libcurl; a short count fails the transfer as a write error.
        return 0;
    }
    return length;
}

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
    for (void* easy : m_idle)
        curl_easy_cleanup(static_cast<CURL*>(easy));
    m_idle.clear();
    if (m_multi)
        curl_multi_cleanup(Multi(m_multi));
    for (auto& [type, headers] : m_headers)
        curl_slist_free_all(static_cast<curl_slist*>(headers));
}

void* CurlTransport::TakeHandle()
{
    if (!m_idle.empty()) {
        void* easy = m_idle.back();
        m_idle.pop_back();
        return easy;
    }
    CURL* easy = curl_easy_init();
    if (!easy)
        return nullptr;
    bool configured = true;
    auto set = [&](CURLoption option, auto value) {
        configured = configured && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_POST, 1L);
    set(CURLOPT_WRITEFUNCTION, &Receive);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // The caller's deadline rules; libcurl's own overall limit stays off.
    set(CURLOPT_TIMEOUT_MS, 0L);
    // No signals: the name resolver must not interrupt the main thread.
    set(CURLOPT_NOSIGNAL, 1L);
    // A size libcurl refuses leaves its default; nothing else depends on it.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, ReceiveBufferBytes);
    if (!configured) {
        curl_easy_cleanup(easy);
        return nullptr;
    }
    return easy;
}

void* CurlTransport::HeadersFor(std::string_view contentType)
{
    for (auto const& [type, headers] : m_headers)
        if (type == contentType)
            return headers;
    std::string const header = "Content-Type: " + std::string(contentType);
    curl_slist* headers = curl_slist_append(nullptr, header.c_str());
    // No "Expect: 100-continue" round trip before the body.
    curl_slist* both = headers ? curl_slist_append(headers, "Expect:") : nullptr;
    if (!both) {
        curl_slist_free_all(headers);
        return nullptr;
    }
    m_headers.emplace_back(std::string(contentType), both);
    return both;
}

std::shared_ptr<HttpRequest> CurlTransport::Post(std::string url, std::string body, std::string_view contentType)
{
    return Start(std::move(url), std::move(body), &contentType);
}

std::shared_ptr<HttpRequest> CurlTransport::PostWithHeaders(std::string url, std::string body, std::string_view contentType,
    std::vector<Header> headers)
{
    if (auto refused = RefusedForHeaders(url, headers))
        return refused;
    return Start(std::move(url), std::move(body), &contentType, headers);
}

std::shared_ptr<HttpRequest> CurlTransport::Get(std::string url)
{
    return Start(std::move(url), {}, nullptr);
}

std::shared_ptr<HttpRequest> CurlTransport::Start(std::string url, std::string body, std::string_view const* contentType,
    std::vector<Header> const& extra)
{
    auto request = MakeRequest(url);
    if (!m_multi) {
        Fail(*request, "libcurl is not available");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->body = std::move(body);
    transfer->easy = static_cast<CURL*>(TakeHandle());
    if (!transfer->easy) {
        Fail(*request, "libcurl could not create a transfer");
        return request;
    }
    CURL* easy = transfer->easy;
    bool configured = true;
    auto set = [&](CURLoption option, auto value) {
        configured = configured && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, url.c_str());
    if (contentType) {
        auto* headers = static_cast<curl_slist*>(HeadersFor(*contentType));
        configured = headers != nullptr;
        if (headers && !extra.empty()) {
            // The shared list stays as it is: this request gets a copy with its own lines after it.
            auto const append = [&transfer](char const* line) {
                curl_slist* longer = curl_slist_append(transfer->ownHeaders, line);
                if (longer)
                    transfer->ownHeaders = longer;
                return longer != nullptr;
            };
            for (auto* line = headers; line && configured; line = line->next)
                configured = append(line->data);
            for (auto const& header : extra)
                configured = configured && append((header.name + ": " + header.value).c_str());
            headers = transfer->ownHeaders;
        }
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        set(CURLOPT_POSTFIELDS, transfer->body.data());
        set(CURLOPT_HTTPHEADER, headers);
    } else {
        set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
        // Last: a reused handle's earlier POST settings are dropped by it.
        set(CURLOPT_HTTPGET, 1L);
    }
    set(CURLOPT_WRITEDATA, transfer.get());
    set(CURLOPT_ERRORBUFFER, transfer->errorText);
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
    // A finished handle serves the next request; the settings it keeps are the shared ones.
    if (m_idle.size() < MaxIdleHandles && curl_multi_remove_handle(transfer.multi, transfer.easy) == CURLM_OK) {
        curl_easy_setopt(transfer.easy, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(transfer.easy, CURLOPT_WRITEDATA, nullptr);
        m_idle.push_back(transfer.easy);
        transfer.easy = nullptr;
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

/*
 * Creates requests and settles them on behalf of the concrete transports. Answer and Fail both
 * return early on a done request, so the first outcome stands and a late reply cannot overwrite an
 * abort.
 */
#include "platform/http/Transport.h"

namespace platform::http {

std::shared_ptr<HttpRequest> Transport::MakeRequest(std::string url)
{
    // std::make_shared could not reach the private constructor, which is open to Transport as a
    // friend.
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
}

void Transport::Answer(HttpRequest& request, std::int32_t statusCode, std::string body)
{
    if (request.m_done)
        return;
    request.m_done = true;
    request.m_statusCode = statusCode;
    // A 100-byte body with less than 64 bytes to spare is given a capacity of at least 164; its
    // size stays 100.
    if (body.capacity() - body.size() < HttpRequest::BodyPadding)
        body.reserve(body.size() + HttpRequest::BodyPadding);
    request.m_body = std::move(body);
}

std::shared_ptr<HttpRequest> Transport::RefusedForHeaders(std::string const& url, std::vector<Header> const& headers)
{
    for (auto const& header : headers) {
        // Blanks and colons are refused in names only; a value may hold them.
        if (header.name.empty() || header.name.find_first_of(":\r\n \t") != std::string::npos
            || header.value.find_first_of("\r\n") != std::string::npos) {
            auto request = MakeRequest(url);
            Fail(*request, "a header would break the request");
            return request;
        }
    }
    return nullptr;
}

void Transport::Fail(HttpRequest& request, std::string networkError)
{
    if (request.m_done)
        return;
    request.m_done = true;
    // An empty text would make HasNetworkError return false for a failed request, so a general one
    // takes its place.
    request.m_networkError = networkError.empty() ? std::string("network error") : std::move(networkError);
}

}

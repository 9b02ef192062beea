#include "platform/http/Transport.h"

namespace platform::http {

std::shared_ptr<HttpRequest> Transport::MakeRequest(std::string url)
{
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url)));
}

void Transport::Answer(HttpRequest& request, std::int32_t statusCode, std::string body)
{
    if (request.m_done)
        return;
    request.m_done = true;
    request.m_statusCode = statusCode;
    if (body.capacity() - body.size() < HttpRequest::BodyPadding)
        body.reserve(body.size() + HttpRequest::BodyPadding);
    request.m_body = std::move(body);
}

bool Transport::HeadersAreSafe(std::vector<Header> const& headers)
{
    for (auto const& header : headers) {
        if (header.name.empty() || header.name.find_first_of(":\r\n \t") != std::string::npos
            || header.value.find_first_of("\r\n") != std::string::npos)
            return false;
    }
    return true;
}

void Transport::Fail(HttpRequest& request, std::string networkError)
{
    if (request.m_done)
        return;
    request.m_done = true;
    request.m_networkError = networkError.empty() ? std::string("network error") : std::move(networkError);
}

}

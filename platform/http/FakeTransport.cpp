/*
 * Plays queued replies back in place of a network. Post, PostWithHeaders and Get lead to Start,
 * which records the request and pairs it at once with the front of the script, so a reply must be
 * queued before the request it is meant for. Poll then counts the attempts down and settles them
 * through Transport's Answer and Fail.
 */
#include "platform/http/FakeTransport.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform::http {

FakeReply FakeReply::Status(std::int32_t statusCode, std::string body)
{
    FakeReply reply;
    reply.statusCode = statusCode;
    reply.body = std::move(body);
    return reply;
}

FakeReply FakeReply::Error(std::string networkError)
{
    FakeReply reply;
    reply.kind = Kind::NetworkError;
    reply.statusCode = 0;
    reply.networkError = std::move(networkError);
    return reply;
}

FakeReply FakeReply::NeverCompletes()
{
    FakeReply reply;
    reply.kind = Kind::Never;
    reply.statusCode = 0;
    return reply;
}

FakeTransport::~FakeTransport()
{
    // Fail leaves a done request alone, so one that was aborted but not yet polled away keeps its
    // "aborted" text.
    for (auto& attempt : m_inFlight)
        Fail(*attempt.request, "transport closed");
}

void FakeTransport::Script(FakeReply reply) { m_script.push_back(std::move(reply)); }

std::shared_ptr<HttpRequest> FakeTransport::Post(std::string url, std::string body, std::string_view contentType)
{
    return Start({ std::move(url), std::move(body), std::string(contentType), "POST" });
}

std::shared_ptr<HttpRequest> FakeTransport::PostWithHeaders(std::string url, std::string body, std::string_view contentType,
    std::vector<Header> headers)
{
    // A refused request returns before Start: it takes no reply from the script and does not show
    // up in Posted.
    if (auto refused = RefusedForHeaders(url, headers))
        return refused;
    return Start({ std::move(url), std::move(body), std::string(contentType), "POST", std::move(headers) });
}

std::shared_ptr<HttpRequest> FakeTransport::Get(std::string url)
{
    return Start({ std::move(url), {}, {}, "GET" });
}

std::shared_ptr<HttpRequest> FakeTransport::Start(PostedRequest received)
{
    // The request gets its own copy of the URL, because `received` is moved into the record next.
    auto request = MakeRequest(received.url);
    m_posted.push_back(std::move(received));
    FakeReply reply;
    if (m_script.empty()) {
        Log::Warning("FakeTransport: no reply scripted for '" + request->Url() + "'");
        reply = FakeReply::Error("FakeTransport: no reply scripted");
    } else {
        reply = std::move(m_script.front());
        m_script.pop_front();
    }
    m_inFlight.push_back({ request, std::move(reply) });
    return request;
}

void FakeTransport::Poll()
{
    // Settled, aborted and abandoned attempts leave in one pass; nothing here
    // calls out, so the list cannot change under the walk.
    std::erase_if(m_inFlight, [](Attempt& attempt) {
        auto& request = *attempt.request;
        // A use count of 1 means the list holds the last handle, so nobody is left to read the
        // outcome.
        if (request.IsDone() || attempt.request.use_count() == 1)
            return true;
        auto& reply = attempt.reply;
        // Never is tested first, so such a reply is not counted down. Otherwise polls = 3 goes to
        // 2, then 1, and settles on the third Poll at 0; a value of 0 or less settles on the
        // first.
        if (reply.kind == FakeReply::Kind::Never || --reply.polls > 0)
            return false;
        if (reply.kind == FakeReply::Kind::NetworkError)
            Fail(request, reply.networkError);
        else
            Answer(request, reply.statusCode, reply.body);
        return true;
    });
}

}

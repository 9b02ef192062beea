#pragma once

#include "server/Forward.h"
#include "server/HttpMessage.h"
#include "server/RecentAnswers.h"
#include "server/Signature.h"
#include "server/ServerTime.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Brenmar::Server {

// The road of one API request through the server: find the API, take the
// signed body apart, let an injected fault act, check the signature, run the
// API's handler (or answer a repeated state change from memory), stamp time
// and versions, answer, and log what happened.
class ApiEndpoint {
public:
    struct Stores {
        FixtureStore const& fixtures;
        PlayerState& players;
        FaultPlan& faults;
        RequestLog& requests;
        ServerLog& log;
        DelayGate& delays;
        RecentAnswers& recent;
        RaidControl const& raid;
    };

    ApiEndpoint(Stores stores, Signature signature, ServerTime time);

    // `version` and `name` are the two segments of the path /{version}/{name}.
    // Answers through `reply`, at once or, under a delay fault, from a timer
    // that holds no worker.
    void Handle(std::string const& version, std::string const& name, HttpRequest request, HttpReply reply) const;

private:
    void Respond(ApiEntry const& api, HttpRequest const& request, std::optional<Fault> const& fault, HttpReply const& reply) const;
    RecentAnswers::Sent Stamp(Answer const& answer, RequestRecord& record) const;
    HttpAnswer Send(RecentAnswers::Sent const& sent, RequestRecord& record) const;
    // The whole answer when the fault makes it; none when a delay only held
    // it or a drop loses it once it is made.
    std::optional<HttpAnswer> ApplyFault(Fault const& fault, RequestRecord& record) const;
    void Finish(RequestRecord record) const;

    Stores m_stores;
    Signature m_signature;
    ServerTime m_time;
};

}

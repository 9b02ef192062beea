#pragma once

#include "server/Forward.h"
#include "server/RecentAnswers.h"
#include "server/Signature.h"
#include "server/ServerTime.h"

#include <string_view>

namespace httplib {
struct Request;
struct Response;
}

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
    };

    ApiEndpoint(Stores stores, Signature signature, ServerTime time);

    // `version` and `name` are the two segments of the path /{version}/{name}.
    void Handle(std::string const& version, std::string const& name, httplib::Request const& request,
        httplib::Response& response) const;

private:
    RecentAnswers::Sent Stamp(Answer const& answer, RequestRecord& record) const;
    void Send(RecentAnswers::Sent const& sent, httplib::Response& response, RequestRecord& record) const;
    // True when the fault produced the whole answer; a delay only holds it
    // and a drop loses the answer once it is made.
    bool ApplyFault(Fault const& fault, httplib::Response& response, RequestRecord& record) const;
    void Finish(RequestRecord record) const;

    Stores m_stores;
    Signature m_signature;
    ServerTime m_time;
};

}

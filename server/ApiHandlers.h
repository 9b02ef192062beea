#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <boost/json/object.hpp>

#include <map>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// One small handler per API that needs more than its fixture; every other
// API answers its fixture (player APIs after checking the player id). A
// handler returns the answer; the caller stamps time and versions. A field
// the server reads that is missing, of the wrong type or out of range is
// the Parameter result, never a silent cast.
class ApiHandlers {
public:
    using Handler = Answer (*)(ApiCall const&);

    static ApiHandlers const& Standard();

    Answer AnswerOf(ApiCall const& call) const;

    // The API's fixture as an answer; result DB (4) when it is missing or
    // broken, since the server's own data is at fault.
    static Answer FixtureAnswer(ApiCall const& call);

private:
    ApiHandlers();

    std::map<std::string, Handler, std::less<>> m_handlers;
};

}

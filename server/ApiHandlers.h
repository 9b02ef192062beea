#pragma once

#include "server/ApiCall.h"

#include <boost/json/object.hpp>

#include <map>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// One small handler per API that needs more than its fixture; every other
// API answers its fixture (player APIs after checking the player id). A
// handler returns the answer object; the caller stamps time and versions.
class ApiHandlers {
public:
    using Handler = boost::json::object (*)(ApiCall const&);

    static ApiHandlers const& Standard();

    boost::json::object Answer(ApiCall const& call) const;

    // Building blocks the handlers share.
    static boost::json::object ErrorAnswer(int32_t resultCode);
    // The API's fixture as an answer object; result DB (4) when it is
    // missing or broken, since the server's own data is at fault.
    static boost::json::object FixtureAnswer(ApiCall const& call);

private:
    ApiHandlers();

    std::map<std::string, Handler, std::less<>> m_handlers;
};

}

#pragma once

#include "server/Answer.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brenmar::Server {

// One request as the transport read it, framing already checked.
struct HttpRequest {
    std::string method;
    std::string target; // as sent, query included
    std::string path;   // the target before '?', percent-decoded
    std::string query;  // after '?', as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (any letter case); empty when none.
    std::string_view Header(std::string_view name) const;
    // The query parameter's value as sent; empty when none.
    std::string_view Param(std::string_view name) const;
    // "%0a" and the like as bytes; a broken escape stays as it is.
    static std::string PercentDecoded(std::string_view text);
};

struct HttpAnswer {
    int status { 200 };
    std::string contentType { "application/json; charset=UTF-8" };
    AnswerText body;
    // The connection closes once this answer is written.
    bool close { false };
    // Only the status line and headers go out, promising `promised` bytes,
    // then the connection closes: an answer lost on the way.
    bool drop { false };
    std::size_t promised { 0 };

    static HttpAnswer Text(int status, std::string text, std::string type = "application/json; charset=UTF-8");
    // {"error":message}
    static HttpAnswer Error(int status, std::string const& message);
};

// Called exactly once per request, from any thread, at once or later.
using HttpReply = std::function<void(HttpAnswer)>;

}

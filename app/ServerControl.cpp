/*
 * Adds one driver command that posts to the local server's control address and prints the outcome.
 * The argument text is split into a name and a body, and the name and then the token are checked
 * before anything is sent. The request is then waited for on the spot, so the command answers
 * before the driver goes on.
 */
#include "app/ServerControl.h"

#include "app/Driver.h"
#include "app/TerminalText.h"
#include "app/TransportGate.h"
#include "foundation/inhouse/PLFileUtility.h"
#include "net/RequestAddress.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/http/Transport.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace app {

namespace {

// A door name stays one word of the path: letters, digits and '_'.
bool IsDoorName(std::string_view name)
{
    // An empty name fails, and so do '.', '/' and '?', which could lead to another path or add a
    // query.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string Run(platform::http::Transport& transport, std::string_view arguments)
{
    // "clock {}" splits at 5 into the name "clock" and a body starting at 6. For "reset" there is
    // no blank: the name is the whole text and the body stays empty, to become {} below.
    auto const space = arguments.find_first_of(" \t");
    std::string_view const name = arguments.substr(0, space);
    // The driver hands the rest of the line without its outer blanks.
    auto const start = space == std::string_view::npos ? space : arguments.find_first_not_of(" \t", space);
    std::string_view body = start == std::string_view::npos ? std::string_view() : arguments.substr(start);
    if (!IsDoorName(name))
        return "server needs a door name of letters, digits or _, then its JSON, like: server clock {\"advance\":600}";
    if (body.empty())
        body = "{}";
    std::string const door = "server " + std::string(name);
    auto const& settings = platform::Current<platform::Settings>::Get();
    // Read anew for each command, so a token set after the command was installed is used.
    std::string const token = settings.GetString(ServerControl::TokenSetting, "");
    if (token.empty())
        return door + ": nothing sent, the setting " + std::string(ServerControl::TokenSetting)
            + " (the local server's control token) is not set";
    std::string const url = Pellorin::PLFileUtility::Combine(Brenmar::Net::RequestAddress::URL(), "_control/" + std::string(name));
    auto request = transport.PostWithHeaders(url, std::string(body), "application/json", { { ServerControl::TokenHeader, token } });
    TransportGate::Wait(transport);
    // The wait is bounded and may end first. The request is then aborted, so it does not stay in
    // flight after the command has reported.
    if (!request->IsDone()) {
        request->Abort();
        return door + ": no answer within " + std::to_string(TransportGate::DefaultBound.count() / 1000) + " s";
    }
    if (request->HasNetworkError())
        return door + ": no answer (" + TerminalText::Escape(request->NetworkError(), ServerControl::ShownAnswerLength) + ")";
    // The server's text is escaped and cut to length before it is printed, for both the accepted
    // and the refused answer.
    std::string const answer = TerminalText::Escape(request->Body(), ServerControl::ShownAnswerLength);
    int const status = request->StatusCode();
    if (status == 200)
        return door + ": done, " + answer;
    return door + ": refused with status " + std::to_string(status) + ", " + answer;
}

}

// The command keeps references to the transport and the stream, so both must outlive the driver's
// use of it.
void ServerControl::Install(Driver& driver, platform::http::Transport& transport, std::ostream& out)
{
    driver.AddCommand({ "server", "server NAME [JSON]",
        "post JSON to the local server's control door /_control/NAME (clock, raid, fault, reset, log) with the setting server_control_token",
        [&transport, &out](std::string_view arguments) {
            out << Run(transport, arguments) << "\n";
            return false;
        } });
}

}

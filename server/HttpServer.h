#pragma once

#include "server/HttpMessage.h"
#include "server/HttpSetup.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
}

namespace Brenmar::Server {

// The server's HTTP/1.1 transport on 127.0.0.1: a fixed pool of workers,
// each running an I/O context of its own that new connections are handed
// to in turn, every accept, read and write asynchronous, so an idle or slow
// connection costs a socket and a small buffer, never a worker. It reads each request within the limits of HttpSetup and refuses
// a framing it does not take before handing anything on:
//   header block over HeaderBytes or HeaderFields      431, closed
//   decoded body over the limit (length or chunked)     413, closed as soon as passed
//   Content-Encoding other than identity               415, closed
//   Transfer-Encoding other than chunked               501, closed
//   a body-carrying method without length or chunked   411, closed
//   a line, length or chunk that does not parse         400, closed
// A request whose header block takes longer than its deadline from its
// first byte, or whose body takes longer than its own, loses its connection.
class HttpServer {
public:
    struct Limits {
        std::size_t workers { HttpSetup::Workers() };
        std::size_t maxConnections { HttpSetup::MaxConnections };
        std::size_t bodyBytes { HttpSetup::BodyBytes };
        HttpSetup::Deadlines deadlines;
    };
    using Handler = std::function<void(HttpRequest request, HttpReply reply)>;
    // One line for each request the transport refuses itself, and for each
    // connection it cuts off.
    using Notice = std::function<void(std::string const& line)>;

    HttpServer(Limits limits, Handler handler, Notice notice);
    ~HttpServer();
    HttpServer(HttpServer const&) = delete;
    HttpServer& operator=(HttpServer const&) = delete;

    // Listens on 127.0.0.1:`port` (0: a free one) and starts the workers;
    // the port, or -1 with `error`.
    int Start(int port, std::string& error);
    // Stops the workers; what is in flight is dropped when the server goes.
    void Stop();

    // Where timers of the server's own run (a held answer) are set; valid
    // until the server goes.
    boost::asio::io_context& Context();
    struct Connections {
        std::size_t open;
        std::size_t idle; // waiting for a request's first byte
    };
    Connections Count() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

}

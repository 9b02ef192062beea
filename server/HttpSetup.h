#pragma once

#include <cstddef>

namespace httplib {
class Server;
}

namespace Brenmar::Server {

// How an HTTP server of ours is set up to serve hundreds of connections at
// once without stalls: short read deadlines, a worker pool that grows on
// demand, kept connections for many requests and a wide listen backlog.
// The game server uses it, and so does the benchmark's plain baseline.
class HttpSetup {
public:
    static void Configure(httplib::Server& http, std::size_t maxWorkers, std::size_t maxBodyBytes);
    // Binds to 127.0.0.1 (port 0: a free one) with the wide backlog; the
    // port, or -1. `backlogWidened` says whether the backlog took.
    static int BindLoopback(httplib::Server& http, int port, bool& backlogWidened);
};

}

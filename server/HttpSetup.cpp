#include "server/HttpSetup.h"

#include "server/WorkerPool.h"

#include <httplib.h>

#include <chrono>
#include <sys/socket.h>

namespace Brenmar::Server {

namespace {

// Connections wait here while every worker is busy; the library's own
// backlog of 5 overflows under a few dozen clients connecting at once.
constexpr int ListenBacklog = 1024;
// A read that sees nothing this long ends the connection, so a stalled
// sender gives its worker back.
constexpr auto ReadTimeout = std::chrono::seconds(2);
constexpr auto WriteTimeout = std::chrono::seconds(2);
// Idle kept connections are closed after a second; while open they hold a
// worker each.
constexpr time_t KeepAliveSeconds = 1;
constexpr std::size_t KeepAliveRequests = 1000;

}

void HttpSetup::Configure(httplib::Server& http, std::size_t maxWorkers, std::size_t maxBodyBytes)
{
    // Answers are small and the client keeps its connection: without this,
    // small-packet batching holds each answer back for milliseconds.
    http.set_tcp_nodelay(true);
    http.set_keep_alive_timeout(KeepAliveSeconds);
    http.set_keep_alive_max_count(KeepAliveRequests);
    http.set_read_timeout(ReadTimeout);
    http.set_write_timeout(WriteTimeout);
    http.set_payload_max_length(maxBodyBytes);
    http.new_task_queue = [maxWorkers] { return new WorkerPool(maxWorkers); };
}

int HttpSetup::BindLoopback(httplib::Server& http, int port, bool& backlogWidened)
{
    int listening = -1;
    http.set_socket_options([&listening](int socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    int bound = port == 0 ? http.bind_to_any_port("127.0.0.1") : (http.bind_to_port("127.0.0.1", port) ? port : -1);
    http.set_socket_options(httplib::default_socket_options);
    // Listening again on the bound socket only widens its backlog.
    backlogWidened = bound > 0 && listening >= 0 && ::listen(listening, ListenBacklog) == 0;
    return bound > 0 ? bound : -1;
}

}

#pragma once

#include <chrono>
#include <cstddef>

namespace Brenmar::Server {

// The limits of the local server's transport and of what it keeps in memory,
// in one place. Every framing a client can choose is bounded (header bytes
// and fields, the decoded body), every stage of a connection has a deadline,
// and the open connections are capped, so no client can hold the server's
// memory or its workers.
struct HttpSetup {
    static constexpr std::size_t HeaderBytes = 16u << 10;
    static constexpr std::size_t HeaderFields = 100;
    // The decoded body, whatever its framing (length or chunked).
    static constexpr std::size_t BodyBytes = 1u << 20;
    // What a connection holds unparsed: a header block and a read. A chunk
    // line (its size and extensions) must fit here too, or it is refused.
    static constexpr std::size_t ReadBufferBytes = HeaderBytes + (64u << 10);

    struct Deadlines {
        // The whole header block, from its first byte (and a fresh
        // connection's first byte, from its accept).
        std::chrono::milliseconds header { std::chrono::seconds(5) };
        std::chrono::milliseconds body { std::chrono::seconds(10) };
        // A kept connection with no next request is closed after this.
        std::chrono::milliseconds idle { std::chrono::seconds(1) };
        std::chrono::milliseconds write { std::chrono::seconds(5) };
    };

    // Past this many open connections the oldest idle one is closed for a
    // new one.
    static constexpr std::size_t MaxConnections = 10000;
    // Connections queue here while the workers accept others.
    static constexpr int ListenBacklog = 1024;

    // Memory: the answers kept for repeats, the request records tests read,
    // and the text log's recent lines.
    static constexpr std::size_t RepeatBytes = 16u << 20;
    static constexpr std::size_t RequestLogBytes = 16u << 20;
    static constexpr std::size_t LogLineBytes = 4u << 20;
    // The log file moves to FILE.1 at this size; one old file is kept.
    static constexpr std::size_t LogFileBytes = 8u << 20;

    // The fixed pool: the machine's cores (at least two).
    static std::size_t Workers();
};

}

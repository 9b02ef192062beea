// The transport against clients that misbehave, over 127.0.0.1 with raw
// sockets: each framing a client can choose is bounded and refused with its
// status, slow and idle connections hold no worker, and the open
// connections are capped. Every client here is bounded in bytes and time.
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace Brenmar::Server {
namespace {

constexpr bool MeasuresMemory = !ServerTestClient::UnderSanitizer;

std::filesystem::path PlayerFixtures() { return std::filesystem::path(BRENMAR_SOURCE_DIR) / "server" / "fixtures"; }

// A request as a client streams it: `head`, then `piece` over and over up
// to `pieceBytes`, then `tail`; never held in memory whole.
struct Stream {
    std::string head;
    std::string piece;
    std::size_t pieceBytes { 0 };
    std::string tail;

    std::size_t Size() const { return head.size() + pieceBytes + tail.size(); }
    // Up to `most` bytes from `at` on, into `out`.
    void Slice(std::size_t at, std::size_t most, std::string& out) const
    {
        out.clear();
        while (out.size() < most && at < Size()) {
            if (at < head.size()) {
                auto take = std::min(most - out.size(), head.size() - at);
                out.append(head, at, take);
                at += take;
            } else if (at < head.size() + pieceBytes) {
                auto inPieces = at - head.size();
                auto offset = inPieces % piece.size();
                auto take = std::min({ most - out.size(), piece.size() - offset, pieceBytes - inPieces });
                out.append(piece, offset, take);
                at += take;
            } else {
                auto offset = at - head.size() - pieceBytes;
                auto take = std::min(most - out.size(), tail.size() - offset);
                out.append(tail, offset, take);
                at += take;
            }
        }
    }
};

struct Seen {
    int answers { 0 }; // status lines read
    int status { 0 };  // the first one's
    bool closed { false };
};

// Sends `stream` while reading what comes back, as a client that does not
// wait for the server's verdict; stops once the server has closed or `limit`
// has passed.
Seen Misbehave(ServerTestClient const& client, Stream const& stream, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    Seen seen;
    int socket = client.Connect();
    if (socket < 0)
        return seen;
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    bool sending = true;
    std::string text;
    std::string slice;
    char buffer[16384];
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!seen.closed) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready { socket, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0 };
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        if (ready.revents & (POLLIN | POLLHUP | POLLERR)) {
            auto got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got > 0)
                text.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                seen.closed = true;
        }
        if (sending && (ready.revents & POLLOUT)) {
            stream.Slice(sent, 65536, slice);
            auto wrote = ::send(socket, slice.data(), slice.size(), MSG_NOSIGNAL);
            if (wrote > 0)
                sent += static_cast<std::size_t>(wrote);
            else if (errno != EAGAIN && errno != EWOULDBLOCK)
                sending = false;
            sending = sending && sent < stream.Size();
            // All sent: the server sees the end, as from a client that waits.
            if (!sending)
                ::shutdown(socket, SHUT_WR);
        }
    }
    ::close(socket);
    for (std::size_t at = text.find("HTTP/1.1 "); at != std::string::npos; at = text.find("HTTP/1.1 ", at + 1)) {
        if (seen.answers++ == 0)
            seen.status = std::atoi(text.substr(at + 9, 3).c_str());
    }
    return seen;
}

std::string Signed(std::string const& data) { return ServerTestClient::Body(data); }
std::string const AppInfoBody = Signed(R"({"device_type":1,"ts":"1"})");

std::string Chunked(std::string const& text)
{
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", text.size());
    return size + text + "\r\n";
}

// Each way of framing a request, as a raw client sends it: the status, and
// whether the connection closes (a kept one answers the same request sent
// twice, twice). Then 20 such clients at once, in two rounds over every
// case, leave resident memory bounded, and the second adds nothing to it.
TEST(TransportFraming, EachFramingGetsItsStatusAndTheMemoryStaysBounded)
{
    ServerTestClient client(PlayerFixtures());
    std::string const host = "Host: 127.0.0.1:" + std::to_string(client.Server().Port()) + "\r\n";
    std::string const post = "POST /1.0.24/AppInfo?ts=1 HTTP/1.1\r\n" + host + "Content-Type: application/json\r\n";
    auto withLength = [&](std::string const& headers, std::string const& body) {
        return post + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    std::string const chunk64k = Chunked(std::string(65536, '0'));
    std::string manyFields;
    for (int i = 0; i < 101; ++i)
        manyFields += "X-F" + std::to_string(i) + ": 1\r\n";

    struct Case {
        char const* name;
        Stream stream;
        int status;
        bool closed;
        bool twice = false; // the request is sent twice, to see the connection kept
    };
    std::vector<Case> const cases {
        { "D1 16 MiB chunked, past the body limit", { post + "Transfer-Encoding: chunked\r\n\r\n", chunk64k, 256 * chunk64k.size(), "0\r\n\r\n" }, 413, true },
        { "D2 gzip", { post + "Content-Encoding: gzip\r\nContent-Length: 261000\r\n\r\n", "\x1f\x8b", 261000, "" }, 415, true },
        { "D3 PUT without length, then 16 MiB", { "PUT /1.0.24/AppInfo HTTP/1.1\r\n" + host + "\r\n", std::string(65536, 0), 16u << 20, "" }, 411, true },
        { "D3 Transfer-Encoding identity, then 16 MiB", { post + "Transfer-Encoding: identity\r\n\r\n", std::string(65536, 0), 16u << 20, "" }, 501, true },
        { "D4 1,000,000 header lines", { post, "X-Pad: 0123\r\n", 13'000'000, "\r\n" }, 431, true },
        { "101 header fields", { post + manyFields + "Content-Length: 0\r\n\r\n", "", 0, "" }, 431, true },
        { "two different Content-Length values", { post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n123456", "", 0, "" }, 400, true },
        { "a header line without a colon", { post + "NoColonHere\r\nContent-Length: 0\r\n\r\n", "", 0, "" }, 400, true },
        { "a bad chunk size", { post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n0123\r\n0\r\n\r\n", "", 0, "" }, 400, true },
        { "a chunk line that never ends, 16 MiB", { post + "Transfer-Encoding: chunked\r\n\r\n1;x=", std::string(65536, 'a'), 16u << 20, "" }, 400, true },
        { "a trailer that never ends, 16 MiB", { post + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(AppInfoBody) + "0\r\n", "X-Trailer: 0123\r\n", 16u << 20, "" }, 400, true },
        { "gzip before chunked", { post + "Transfer-Encoding: gzip, chunked\r\n\r\n" + Chunked(AppInfoBody) + "0\r\n\r\n", "", 0, "" }, 501, true },
        { "a length past the limit", { post + "Content-Length: 50000000\r\n\r\n", std::string(65536, 'x'), 2u << 20, "" }, 413, true },
        { "a signed call", { withLength("", AppInfoBody), "", 0, "" }, 200, false, true },
        { "a signed call, chunked", { post + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(AppInfoBody) + "0\r\n\r\n", "", 0, "" }, 200, false, true },
        { "the same Content-Length twice", { post + "Content-Length: " + std::to_string(AppInfoBody.size()) + "\r\n" + "Content-Length: "
                + std::to_string(AppInfoBody.size()) + "\r\n\r\n" + AppInfoBody, "", 0, "" }, 200, false, true },
        { "Content-Encoding identity", { withLength("Content-Encoding: identity\r\n", AppInfoBody), "", 0, "" }, 200, false, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Stream stream = c.stream;
        if (c.twice)
            stream.head = stream.head + stream.head + "GET /catalogue/none HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n";
        auto seen = Misbehave(client, stream);
        EXPECT_EQ(seen.status, c.status);
        EXPECT_TRUE(seen.closed) << "the server closed no connection in time";
        // A kept connection answers both calls and the closing request.
        EXPECT_EQ(seen.answers, c.closed ? 1 : 3);
    }

    int64_t const start = ServerTestClient::ResidentBytes();
    auto allAtOnce = [&](char const* round) {
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(round) + ": " + c.name);
            std::vector<std::thread> clients;
            std::atomic<int> answered { 0 };
            for (int i = 0; i < 20; ++i)
                clients.emplace_back([&] { answered += Misbehave(client, c.stream).status == c.status; });
            for (auto& each : clients)
                each.join();
            EXPECT_EQ(answered.load(), 20);
        }
    };
    // Memory is read once the server has let go of every connection: on a
    // loaded machine it may still be closing the last case's 20 when the
    // clients are done. The first round warms the workers' allocators up;
    // the second must not grow memory.
    auto allClosed = [&] { return ServerTestClient::WaitUntil([&] { return client.Server().Connections().open == 0; }); };
    allAtOnce("first round");
    ASSERT_TRUE(allClosed()) << "the server still counts connections open";
    int64_t const warm = ServerTestClient::ResidentBytes();
    allAtOnce("second round");
    ASSERT_TRUE(allClosed()) << "the server still counts connections open";
    if (MeasuresMemory) {
        EXPECT_LT(ServerTestClient::ResidentBytes() - start, int64_t { 128 } << 20);
        EXPECT_LT(ServerTestClient::ResidentBytes() - warm, int64_t { 24 } << 20);
    }
    EXPECT_TRUE(client.Server().Log().Contains("refused, status 413"));
    // Every request gets its line, a path of no route too.
    EXPECT_EQ(client.Exchange("GET /nowhere HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n").status, 404);
    EXPECT_TRUE(client.Server().Log().Contains("GET /nowhere: no such route, status 404"));
}

// A burst of pipelined requests, many to each read and split across reads
// anywhere, is answered whole.
TEST(TransportFraming, APipelinedBurstIsAnsweredWhole)
{
    ServerTestClient client(PlayerFixtures());
    std::string const one = "GET / HTTP/1.1\r\n\r\n";
    constexpr int Burst = 20000;
    auto seen = Misbehave(client, { "", one, Burst * one.size(), "GET /nowhere HTTP/1.1\r\nConnection: close\r\n\r\n" }, std::chrono::seconds(20));
    EXPECT_EQ(seen.status, 404);
    EXPECT_EQ(seen.answers, Burst + 1);
    EXPECT_TRUE(seen.closed);
}

// D5: connections trickling their headers and idle ones hold a socket each,
// never a worker: a newcomer is answered among them.
TEST(TransportSlowClients, ANewCallIsAnsweredAmongTricklingAndIdleConnections)
{
    constexpr int Trickling = 1050;
    constexpr int Idle = 2000;
    // Both ends of every connection live in this process.
    if (!ServerTestClient::RaiseOpenFiles(2 * (Trickling + Idle) + 512)) {
        GTEST_SKIP() << "needs " << 2 * (Trickling + Idle) + 512 << " open files; the hard limit is lower";
    }
    ServerOptions options;
    options.maxWorkers = 2;
    ServerTestClient client(PlayerFixtures(), options);
    std::string const partial = "POST /1.0.24/AppInfo?ts=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le";
    std::vector<int> held;
    for (int i = 0; i < Trickling + Idle; ++i) {
        int socket = client.Connect();
        ASSERT_GE(socket, 0) << "connection " << i;
        held.push_back(socket);
        if (i < Trickling) {
            ASSERT_EQ(::send(socket, partial.data(), partial.size(), MSG_NOSIGNAL), static_cast<ssize_t>(partial.size()));
        }
    }
    // And one more header byte each, as a trickle goes on.
    for (int i = 0; i < Trickling; ++i)
        ASSERT_EQ(::send(held[static_cast<std::size_t>(i)], "n", 1, MSG_NOSIGNAL), 1);

    auto user = client.PostRaw("UserInfo", Signed(R"({"device_type":1,"ts":"2","id":601})"), std::chrono::seconds(5));
    ASSERT_TRUE(user) << "no answer within 5 s among " << Trickling << " trickling and " << Idle << " idle connections";
    EXPECT_EQ(user->status, 200);
    EXPECT_NE(user->body.find("\"result\":0"), std::string::npos);
    for (int socket : held)
        ::close(socket);
}

// The header block as a whole has its deadline: a client that keeps sending
// a byte at a time is cut off all the same.
TEST(TransportSlowClients, AHeaderThatTricklesPastItsDeadlineIsCutOff)
{
    ServerOptions options;
    options.deadlines.header = std::chrono::milliseconds(100);
    ServerTestClient client(PlayerFixtures(), options);
    int socket = client.Connect();
    ASSERT_GE(socket, 0);
    std::string const start = "POST /1.0.24/AppInfo HTTP/1.1\r\n";
    ASSERT_EQ(::send(socket, start.data(), start.size(), MSG_NOSIGNAL), static_cast<ssize_t>(start.size()));
    bool closed = false;
    char byte = 0;
    for (int i = 0; i < 5000 && !closed; ++i) {
        // One header byte, then a short look for the close.
        closed = ::send(socket, "X", 1, MSG_NOSIGNAL) != 1;
        pollfd readable { socket, POLLIN, 0 };
        closed = closed || (::poll(&readable, 1, 1) > 0 && ::recv(socket, &byte, 1, 0) <= 0);
    }
    ::close(socket);
    EXPECT_TRUE(closed) << "a header sent a byte at a time was never cut off";
    // The socket closes as the deadline passes; the line follows.
    EXPECT_TRUE(ServerTestClient::WaitUntil([&] { return client.Server().Log().Contains("cut off, the header did not arrive in time"); }));
}

// True once the server has closed `socket` (or reset it) within `limit`;
// what it sent stays unread, so a client that never reads is one too.
bool ClosedByServer(int socket, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    pollfd hangup { socket, POLLRDHUP, 0 };
    return ::poll(&hangup, 1, static_cast<int>(limit.count())) > 0 && (hangup.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

// Each stage of a connection has its own deadline. Only the stage under test
// gets a short one; the others are longer than the wait, so a close within
// it is that stage's deadline and no other's.
TEST(TransportSlowClients, EachStageClosesAStalledConnectionAtItsOwnDeadline)
{
    auto const catalogue = std::filesystem::temp_directory_path() / ("brenmar_deadlines_" + std::to_string(getpid()));
    std::filesystem::create_directories(catalogue);
    std::ofstream(catalogue / "small.txt") << "small";
    std::string const big(8u << 20, 'b');
    std::ofstream(catalogue / "big.bin") << big;
    using Stage = std::chrono::milliseconds HttpSetup::Deadlines::*;
    auto const get = [](char const* name) { return std::string("GET /catalogue/") + name + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; };
    struct Case {
        char const* name;
        Stage stage;
        std::string sent;
        char const* line = nullptr; // the log line the cut-off leaves, if any
        bool kept = false;          // answered first, the connection kept
        bool reads = true;          // false: the client never reads the answers
    };
    std::string bigAnswers;
    // Far more than the sockets' buffers hold, so the writes stall.
    for (int i = 0; i < 8; ++i)
        bigAnswers += get("big.bin");
    {
        // Read as it comes, an answer larger than the sockets' buffers
        // arrives whole, its rest written after the first part.
        ServerOptions options;
        options.catalogue = catalogue;
        ServerTestClient client(PlayerFixtures(), options);
        auto answer = client.Exchange("GET /catalogue/big.bin HTTP/1.1\r\nConnection: close\r\n\r\n", std::chrono::seconds(5));
        ASSERT_TRUE(answer.closed) << "the big answer did not end in 5 s";
        auto const start = answer.text.find("\r\n\r\n");
        ASSERT_NE(start, std::string::npos);
        EXPECT_EQ(answer.text.size() - start - 4, big.size());
        EXPECT_EQ(answer.text.find_first_not_of('b', start + 4), std::string::npos);
    }
    std::vector<Case> const cases {
        { "a fresh connection that sends nothing", &HttpSetup::Deadlines::header, "" },
        { "a body that stops halfway", &HttpSetup::Deadlines::body,
            "POST /1.0.24/AppInfo HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"data\":", "cut off, the body did not arrive in time" },
        { "a kept connection with no next request", &HttpSetup::Deadlines::idle, get("small.txt"), nullptr, true },
        { "answers the client never reads", &HttpSetup::Deadlines::write, bigAnswers, nullptr, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServerOptions options;
        options.catalogue = catalogue;
        options.deadlines = { std::chrono::minutes(1), std::chrono::minutes(1), std::chrono::minutes(1), std::chrono::minutes(1) };
        options.deadlines.*c.stage = std::chrono::milliseconds(100);
        ServerTestClient client(PlayerFixtures(), options);
        int socket = client.Connect();
        ASSERT_GE(socket, 0);
        if (!c.reads) {
            int small = 4096;
            ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        }
        ASSERT_EQ(::send(socket, c.sent.data(), c.sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(c.sent.size()));
        // Unread answers hold the server's FIN back: there its count tells,
        // once it has begun to answer.
        bool const closed = c.reads
            ? ClosedByServer(socket)
            : (ServerTestClient::WaitUntil([&] { return client.Server().Log().Contains("catalogue: big.bin"); })
                  && ServerTestClient::WaitUntil([&] { return client.Server().Connections().open == 0; }));
        EXPECT_TRUE(closed) << "the stalled connection was still open after 5 s";
        if (closed && c.reads) {
            char answer[512] = {};
            ::recv(socket, answer, sizeof answer - 1, 0);
            // A kept connection's answer came first, and did not close it.
            EXPECT_EQ(std::string_view(answer).substr(0, 12), c.kept ? "HTTP/1.1 200" : "");
            EXPECT_EQ(std::string_view(answer).find("Connection: close"), std::string_view::npos);
        }
        ::close(socket);
        EXPECT_TRUE(ServerTestClient::WaitUntil([&] { return client.Server().Connections().open == 0; })) << "the server still counts it open";
        if (c.line) {
            EXPECT_TRUE(ServerTestClient::WaitUntil([&] { return client.Server().Log().Contains(c.line); }));
        }
    }
    std::filesystem::remove_all(catalogue);
}

// A body that keeps coming, each chunk a long line for one byte, is still
// bound by the body's deadline, however fast it comes.
TEST(TransportSlowClients, ABodyThatNeverEndsMeetsTheBodysDeadline)
{
    ServerOptions options;
    options.deadlines.body = std::chrono::milliseconds(100);
    ServerTestClient client(PlayerFixtures(), options);
    std::string const chunk = "1;x=" + std::string(60000, 'x') + "\r\na\r\n";
    auto seen = Misbehave(client, { "POST /1.0.24/AppInfo HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n", chunk, std::size_t { 1 } << 40, "" });
    EXPECT_TRUE(seen.closed) << "the body was still being read after 5 s";
    EXPECT_EQ(seen.answers, 0);
    EXPECT_TRUE(ServerTestClient::WaitUntil([&] { return client.Server().Log().Contains("cut off, the body did not arrive in time"); }));
}

// Past the cap the oldest idle connection makes room for the new one.
TEST(TransportConnectionCap, TheOldestIdleConnectionGoesFirst)
{
    ServerOptions options;
    options.maxConnections = 4;
    ServerTestClient client(PlayerFixtures(), options);
    std::vector<int> idle;
    for (int i = 0; i < 4; ++i) {
        idle.push_back(client.Connect());
        ASSERT_GE(idle.back(), 0);
        // In order, so the first is the oldest.
        ASSERT_TRUE(ServerTestClient::WaitUntil([&] { return client.Server().Connections().idle >= idle.size(); }));
        ASSERT_EQ(client.Server().Connections().idle, idle.size());
    }
    auto answer = client.PostRaw("AppInfo", AppInfoBody);
    ASSERT_TRUE(answer) << "the fifth connection was not served";
    EXPECT_EQ(answer->status, 200);
    auto closedInTime = [](int socket) {
        pollfd readable { socket, POLLIN, 0 };
        char byte = 0;
        return ::poll(&readable, 1, 5000) > 0 && ::recv(socket, &byte, 1, 0) == 0;
    };
    EXPECT_TRUE(closedInTime(idle[0])) << "the oldest idle connection is still open";
    pollfd others[3] = { { idle[1], POLLIN, 0 }, { idle[2], POLLIN, 0 }, { idle[3], POLLIN, 0 } };
    EXPECT_EQ(::poll(others, 3, 0), 0) << "a newer idle connection was closed";
    for (int socket : idle)
        ::close(socket);
}

// `count` calls of `send` on four threads; each must say it was answered.
void InParallel(int count, std::function<bool(int)> const& send)
{
    std::atomic<int> next { 0 };
    std::atomic<int> failed { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i; (i = next++) < count;)
                failed += !send(i);
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failed.load(), 0);
}

// D9 and D6: floods whose every request the log and the request records
// keep something of stay within their bounds in bytes, the file rotating.
TEST(TransportFloods, PathsOfControlBytesKeepTheLogWithinItsBytes)
{
    constexpr int Paths = ServerTestClient::UnderSanitizer ? 700 : 7000;
    auto folder = std::filesystem::temp_directory_path() / ("brenmar_floods_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ServerOptions options;
    options.logFile = (folder / "server.log").string();
    ServerTestClient client(PlayerFixtures(), options);
    int64_t const start = ServerTestClient::ResidentBytes();

    std::string controls;
    for (int i = 0; i < 5000; ++i)
        controls += "%07";
    std::string const request = "POST /1.0.24/" + controls + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    InParallel(Paths, [&](int) { return client.Exchange(request).status == 404; });
    EXPECT_LE(std::filesystem::file_size(options.logFile), HttpSetup::LogFileBytes);
    // The sanitizer's smaller flood stays below the file's and the
    // records' bounds.
    if (!ServerTestClient::UnderSanitizer) {
        ASSERT_TRUE(std::filesystem::exists(options.logFile + ".1")) << "the file never rotated";
        EXPECT_LE(std::filesystem::file_size(options.logFile + ".1"), HttpSetup::LogFileBytes + ServerLog::MaxLineBytes * 5);
    }
    EXPECT_FALSE(std::filesystem::exists(options.logFile + ".2"));
    EXPECT_LE(client.Server().Log().Bytes(), ServerLog::MaxBytes);
    std::size_t paths = 0;
    for (auto const& record : client.Server().Requests().Records())
        paths += record.path.size();
    EXPECT_LE(paths, RequestLog::MaxBytes) << "the records' paths alone pass the bound";
    if (!ServerTestClient::UnderSanitizer) {
        EXPECT_GT(client.Server().Requests().Dropped(), 0) << "the flood never reached the bound";
    }
    if (MeasuresMemory) {
        EXPECT_LT(ServerTestClient::ResidentBytes() - start, int64_t { 64 } << 20);
    }
    std::filesystem::remove_all(folder);
}

TEST(TransportFloods, RefusedBigRequestsAreNotRemembered)
{
    constexpr int BigIds = ServerTestClient::UnderSanitizer ? 60 : 600;
    ServerTestClient client(PlayerFixtures());
    int64_t const start = ServerTestClient::ResidentBytes();
    std::string const id(900 << 10, '9');
    std::string const refused = Signed(R"({"device_type":1,"ts":"3","tutorial":1,"id":")" + id + "\"}");
    auto refuse = [&](int) {
        auto answer = client.PostRaw("TutorialUpdate", refused);
        return answer && answer->status == 200 && answer->body.find("\"result\":2") != std::string::npos;
    };
    // The first sixth warms the pools up; the rest must not grow memory.
    InParallel(BigIds / 6, refuse);
    int64_t const warm = ServerTestClient::ResidentBytes();
    InParallel(BigIds - BigIds / 6, refuse);
    EXPECT_EQ(client.Server().Repeats().Bytes(), 0u) << "a refused request was remembered";
    EXPECT_LE(client.Server().Requests().Bytes(), RequestLog::MaxBytes);
    EXPECT_LE(client.Server().Log().Bytes(), ServerLog::MaxBytes);
    // Each worker's allocator keeps some freed bodies; the growth stops.
    if (MeasuresMemory) {
        EXPECT_LT(ServerTestClient::ResidentBytes() - start, int64_t { 128 } << 20);
        EXPECT_LT(ServerTestClient::ResidentBytes() - warm, int64_t { 24 } << 20);
    }
}

}
}

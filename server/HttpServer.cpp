#include "server/HttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_suffix.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Brenmar::Server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

class Connection;

// A refused request's connection is read and thrown away for this long (or
// this much) before it closes, so the client reads the refusal instead of a
// reset for the bytes it is still sending.
constexpr auto LingerTime = std::chrono::milliseconds(500);
constexpr std::size_t LingerBytes = 1u << 20;
// A waiting connection's first read: the buffer grows from here.
constexpr std::size_t FirstRead = 4096;

std::string Lower(std::string_view text)
{
    std::string lower;
    lower.reserve(text.size());
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool CarriesBody(http::verb method)
{
    return method == http::verb::post || method == http::verb::put || method == http::verb::patch;
}

}

struct HttpServer::State : std::enable_shared_from_this<HttpServer::State> {
    Limits limits;
    Handler handler;
    Notice notice;
    // One context per worker, each run by its own thread: a connection's
    // reads, handler and writes stay on one thread, with no hand-over to
    // another for each completion. The first also accepts and runs timers.
    std::vector<std::unique_ptr<net::io_context>> contexts;
    std::size_t nextContext { 0 };
    // Keeps each worker running while its context waits for a connection.
    std::vector<net::executor_work_guard<net::io_context::executor_type>> busy;
    std::optional<tcp::acceptor> acceptor;
    std::vector<std::thread> workers;

    mutable std::mutex mutex;
    // Connections waiting for a request, the longest waiting first.
    std::list<std::weak_ptr<Connection>> idle;
    std::size_t open { 0 };

    void Accept();
    void Admit(tcp::socket socket);
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    using State = HttpServer::State;

    Connection(tcp::socket socket, std::shared_ptr<State> state)
        : m_stream(std::move(socket))
        , m_state(std::move(state))
    {
    }

    ~Connection()
    {
        std::lock_guard lock(m_state->mutex);
        if (m_idle)
            m_state->idle.erase(m_idleAt);
        --m_state->open;
    }

    void Start()
    {
        net::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->WaitForRequest(true); });
    }

    // Taken off the idle list by the server, under its lock.
    void LeftIdle() { m_idle = false; }

    // From any thread: the server needs the room for a newer connection.
    void CloseForRoom()
    {
        net::post(m_stream.get_executor(), [self = shared_from_this()] { self->Close(); });
    }

private:
    HttpSetup::Deadlines const& Deadlines() const { return m_state->limits.deadlines; }

    // Idle: no byte of a next request yet. A fresh connection waits as long
    // as a header may take; a kept one for the idle time.
    void WaitForRequest(bool fresh)
    {
        if (m_buffer.size() > 0)
            return ReadHeader();
        MarkIdle(true);
        m_stream.expires_after(fresh ? Deadlines().header : Deadlines().idle);
        m_stream.async_read_some(m_buffer.prepare(FirstRead), [self = shared_from_this()](beast::error_code error, std::size_t got) {
            self->MarkIdle(false);
            if (error)
                return self->Close();
            self->m_buffer.commit(got);
            self->ReadHeader();
        });
    }

    void MarkIdle(bool idle)
    {
        std::lock_guard lock(m_state->mutex);
        if (idle && !m_idle)
            m_idleAt = m_state->idle.insert(m_state->idle.end(), weak_from_this());
        else if (!idle && m_idle)
            m_state->idle.erase(m_idleAt);
        m_idle = idle;
    }

    void ReadHeader()
    {
        m_parser.emplace();
        m_parser->header_limit(static_cast<std::uint32_t>(HttpSetup::HeaderBytes));
        m_parser->body_limit(m_state->limits.bodyBytes);
        m_parser->eager(true);
        // What is here already is parsed at once: a request that came whole
        // costs no further read and no deadline.
        if (auto error = ParseBuffered())
            return OnHeader(error);
        if (m_parser->is_header_done())
            return OnHeader({});
        // From the first byte: the whole block, however it trickles in.
        m_stream.expires_after(Deadlines().header);
        http::async_read_header(m_stream, m_buffer, *m_parser, [self = shared_from_this()](beast::error_code failed, std::size_t) {
            self->OnHeader(failed);
        });
    }

    // How much one read of the body may bring: up to 64 KiB, within the
    // buffer's cap (0 when a line has filled it).
    std::size_t BodyReadRoom() const { return std::min(FirstRead * 16, m_buffer.max_size() - m_buffer.size()); }

    // Feeds what the buffer holds to the parser; wanting more is no error.
    beast::error_code ParseBuffered()
    {
        beast::error_code error;
        while (m_buffer.size() > 0 && !m_parser->is_done()) {
            auto const used = m_parser->put(m_buffer.data(), error);
            m_buffer.consume(used);
            if (error || used == 0)
                break;
        }
        return error == http::error::need_more ? beast::error_code() : error;
    }

    void OnHeader(beast::error_code error)
    {
        if (error) {
            if (error == http::error::header_limit)
                return Refuse(431, "the header block is longer than " + std::to_string(HttpSetup::HeaderBytes) + " bytes");
            return ReadFailed(error, "header");
        }
        auto const& request = m_parser->get();
        if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) > HttpSetup::HeaderFields)
            return Refuse(431, "more than " + std::to_string(HttpSetup::HeaderFields) + " header fields");
        for (auto const& field : request) {
            bool const encoding = field.name() == http::field::content_encoding;
            if (!encoding && field.name() != http::field::transfer_encoding)
                continue;
            auto const value = Lower(Trimmed(field.value()));
            if (encoding && value != "identity")
                return Refuse(415, "Content-Encoding " + value + " is not taken");
            if (!encoding && value != "chunked")
                return Refuse(501, "Transfer-Encoding " + value + " is not taken");
        }
        if (CarriesBody(request.method()) && !m_parser->chunked() && !m_parser->content_length())
            return Refuse(411, "a body needs a Content-Length or chunked framing");
        if (!m_parser->is_done() && Lower(Trimmed(request[http::field::expect])) == "100-continue") {
            static constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
            m_stream.expires_after(Deadlines().write);
            return net::async_write(m_stream, net::buffer(Continue.data(), Continue.size()),
                [self = shared_from_this()](beast::error_code failed, std::size_t) {
                    if (failed)
                        return self->Close();
                    self->ReadBody();
                });
        }
        ReadBody();
    }

    void ReadBody()
    {
        // A body sent right behind its header is mostly here already: it is
        // read without waiting, and only what has not come waits, with the
        // deadline. (The socket does not block.) A few reads at most, so a
        // client that keeps sending chunk lines meets the deadline too.
        // What the header's reads brought of the body comes first.
        beast::error_code error = ParseBuffered();
        for (int reads = 0; reads < 16 && !error && !m_parser->is_done(); ++reads) {
            auto const room = BodyReadRoom();
            if (room == 0)
                break;
            m_buffer.commit(m_stream.socket().read_some(m_buffer.prepare(room), error));
            if (!error)
                error = ParseBuffered();
        }
        if (error && error != net::error::would_block && error != net::error::try_again)
            return ReadFailed(error, "body");
        if (m_parser->is_done())
            return Dispatch();
        m_bodyEnds = std::chrono::steady_clock::now() + Deadlines().body;
        ReadMoreBody();
    }

    // The deadline covers the body as a whole, checked after every read.
    // The stream's timer alone cuts only a read that is waiting, and a
    // sender fast enough that every read completes at once would not meet
    // it (nor would the parser's own read loop, which reads on until a
    // chunk line is whole).
    void ReadMoreBody()
    {
        if (std::chrono::steady_clock::now() >= m_bodyEnds)
            return ReadFailed(beast::error::timeout, "body");
        auto const room = BodyReadRoom();
        if (room == 0)
            return ReadFailed(http::error::buffer_overflow, "body");
        m_stream.expires_at(m_bodyEnds);
        m_stream.async_read_some(m_buffer.prepare(room), [self = shared_from_this()](beast::error_code failed, std::size_t got) {
            if (failed)
                return self->ReadFailed(failed, "body");
            self->m_buffer.commit(got);
            if (auto error = self->ParseBuffered())
                return self->ReadFailed(error, "body");
            if (self->m_parser->is_done())
                return self->Dispatch();
            self->ReadMoreBody();
        });
    }

    void ReadFailed(beast::error_code error, char const* stage)
    {
        if (error == http::error::body_limit)
            return Refuse(413, "the body is longer than " + std::to_string(m_state->limits.bodyBytes) + " bytes");
        // The parser waits for the end of a chunk line or trailer that has
        // filled the buffer.
        if (error == http::error::buffer_overflow)
            return Refuse(400, std::string("the ") + stage + "'s framing runs past " + std::to_string(HttpSetup::ReadBufferBytes) + " bytes without an end");
        if (error == beast::error::timeout) {
            m_state->notice(Describe() + ": cut off, the " + stage + " did not arrive in time");
            return Close();
        }
        // The client went away: nothing to answer.
        if (error == http::error::end_of_stream || error == http::error::partial_message || error == net::error::eof
            || error == net::error::operation_aborted || error == net::error::connection_reset)
            return Close();
        Refuse(400, "the request does not parse: " + error.message());
    }

    // "METHOD target" once the request line is read, else what is known.
    std::string Describe() const
    {
        if (!m_parser || !m_parser->is_header_done())
            return "connection";
        auto const& request = m_parser->get();
        return std::string(request.method_string()) + " " + std::string(request.target());
    }

    void Refuse(int status, std::string const& reason)
    {
        m_state->notice(Describe() + ": refused, status " + std::to_string(status) + ", " + reason);
        HttpAnswer answer = HttpAnswer::Error(status, reason);
        answer.close = true;
        Write(std::move(answer));
    }

    void Dispatch()
    {
        m_stream.expires_never();
        auto message = m_parser->release();
        m_parser.reset();
        m_keep = message.keep_alive();
        HttpRequest request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        auto question = request.target.find('?');
        request.path = HttpRequest::PercentDecoded(std::string_view(request.target).substr(0, question));
        if (question != std::string::npos)
            request.query = request.target.substr(question + 1);
        request.headers.reserve(static_cast<std::size_t>(std::distance(message.begin(), message.end())));
        for (auto const& field : message)
            request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        request.body = std::move(message.body());

        auto answered = std::make_shared<std::atomic<bool>>(false);
        HttpReply reply = [self = shared_from_this(), answered](HttpAnswer answer) {
            if (answered->exchange(true))
                return;
            // At once when made on the connection's own thread (most are).
            net::dispatch(self->m_stream.get_executor(),
                [self, answer = std::move(answer)]() mutable { self->Write(std::move(answer)); });
        };
        try {
            m_state->handler(std::move(request), reply);
        } catch (std::exception const& exception) {
            m_state->notice("handler failed: " + std::string(exception.what()));
            reply(HttpAnswer::Error(500, "internal error"));
        }
    }

    void Write(HttpAnswer answer)
    {
        m_answer = std::move(answer);
        bool const close = m_answer.close || m_answer.drop || !m_keep;
        auto const reason = http::obsolete_reason(http::int_to_status(static_cast<unsigned>(m_answer.status)));
        std::size_t const length = m_answer.drop ? m_answer.promised : m_answer.body.Size();
        m_head.clear();
        m_head.append("HTTP/1.1 ").append(std::to_string(m_answer.status)).append(" ").append(reason.data(), reason.size());
        m_head.append("\r\nContent-Type: ").append(m_answer.contentType);
        m_head.append("\r\nContent-Length: ").append(std::to_string(length));
        m_head.append(close ? "\r\nConnection: close\r\n\r\n" : "\r\n\r\n");
        std::string_view const body = m_answer.drop ? std::string_view() : m_answer.body.View();
        std::array<net::const_buffer, 2> const buffers { net::buffer(m_head), net::buffer(body.data(), body.size()) };
        // Most answers fit in the socket's buffer and go at once; only what
        // is left waits to be written, with the deadline. The next request
        // is read from a fresh turn of the loop, so a pipelined burst does
        // not nest.
        beast::error_code error;
        std::size_t const wrote = m_stream.socket().write_some(buffers, error);
        if (error && error != net::error::would_block && error != net::error::try_again) {
            m_answer = {};
            return Close();
        }
        if (!error && wrote == net::buffer_size(buffers))
            return net::post(m_stream.get_executor(), [self = shared_from_this(), close] { self->Written({}, close); });
        beast::buffers_suffix<std::array<net::const_buffer, 2>> rest(buffers);
        rest.consume(error ? 0 : wrote);
        m_stream.expires_after(Deadlines().write);
        net::async_write(m_stream, rest, [self = shared_from_this(), close](beast::error_code failed, std::size_t) {
            self->Written(failed, close);
        });
    }

    void Written(beast::error_code error, bool close)
    {
        m_answer = {};
        if (error)
            return Close();
        if (close)
            return Linger();
        WaitForRequest(false);
    }

    // Sends the end of the answer, then reads what the client still sends,
    // bounded, until it closes its side too.
    void Linger()
    {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        m_stream.expires_after(LingerTime);
        Discard();
    }

    void Discard()
    {
        m_buffer.clear();
        m_stream.async_read_some(m_buffer.prepare(FirstRead), [self = shared_from_this()](beast::error_code error, std::size_t got) {
            self->m_lingered += got;
            if (error || self->m_lingered > LingerBytes)
                return self->Close();
            self->Discard();
        });
    }

    void Close()
    {
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.socket().close(ignored);
    }

    beast::tcp_stream m_stream;
    beast::flat_buffer m_buffer { HttpSetup::ReadBufferBytes };
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::shared_ptr<State> m_state;
    std::list<std::weak_ptr<Connection>>::iterator m_idleAt;
    bool m_idle { false };
    bool m_keep { false };
    std::string m_head;
    HttpAnswer m_answer;
    std::size_t m_lingered { 0 };
    std::chrono::steady_clock::time_point m_bodyEnds;
};

}

void HttpServer::State::Accept()
{
    auto& home = *contexts[nextContext++ % contexts.size()];
    acceptor->async_accept(home, [self = shared_from_this()](beast::error_code error, tcp::socket socket) {
        if (!self->acceptor || !self->acceptor->is_open())
            return;
        if (!error)
            self->Admit(std::move(socket));
        self->Accept();
    });
}

void HttpServer::State::Admit(tcp::socket socket)
{
    std::shared_ptr<Connection> oldest;
    {
        std::lock_guard lock(mutex);
        if (open >= limits.maxConnections) {
            while (!idle.empty() && !oldest) {
                oldest = idle.front().lock();
                idle.pop_front();
                if (oldest)
                    oldest->LeftIdle();
            }
            if (!oldest) {
                beast::error_code ignored;
                socket.close(ignored);
                notice("connection refused: " + std::to_string(open) + " open, none idle");
                return;
            }
        }
        ++open;
    }
    if (oldest)
        oldest->CloseForRoom();
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    // Reads and writes that find the socket ready are done at once.
    socket.non_blocking(true, ignored);
    std::make_shared<Connection>(std::move(socket), shared_from_this())->Start();
}

HttpServer::HttpServer(Limits limits, Handler handler, Notice notice)
    : m_state(std::make_shared<State>())
{
    m_state->limits = limits;
    m_state->limits.workers = std::max<std::size_t>(1, limits.workers);
    m_state->limits.maxConnections = std::max<std::size_t>(1, limits.maxConnections);
    m_state->handler = std::move(handler);
    m_state->notice = std::move(notice);
    for (std::size_t i = 0; i < m_state->limits.workers; ++i)
        m_state->contexts.push_back(std::make_unique<net::io_context>(1));
}

HttpServer::~HttpServer()
{
    Stop();
    // Handlers never run go with the contexts, and the connections they
    // hold; the first's (timers, accepts) may hold any connection, so it
    // goes first.
    for (auto& context : m_state->contexts)
        context.reset();
}

net::io_context& HttpServer::Context() { return *m_state->contexts.front(); }

HttpServer::Connections HttpServer::Count() const
{
    std::lock_guard lock(m_state->mutex);
    return { m_state->open, m_state->idle.size() };
}

int HttpServer::Start(int port, std::string& error)
{
    auto& state = *m_state;
    beast::error_code failed;
    state.acceptor.emplace(*state.contexts.front());
    tcp::endpoint const endpoint(net::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port));
    state.acceptor->open(endpoint.protocol(), failed);
    if (!failed)
        state.acceptor->set_option(net::socket_base::reuse_address(true), failed);
    if (!failed)
        state.acceptor->bind(endpoint, failed);
    if (!failed)
        state.acceptor->listen(HttpSetup::ListenBacklog, failed);
    if (failed) {
        error = failed.message();
        state.acceptor.reset();
        return -1;
    }
    int const bound = state.acceptor->local_endpoint().port();
    state.Accept();
    for (auto& context : state.contexts)
        state.busy.push_back(net::make_work_guard(*context));
    for (std::size_t i = 0; i < state.limits.workers; ++i) {
        state.workers.emplace_back([context = state.contexts[i].get(), notice = state.notice] {
            for (;;) {
                try {
                    context->run();
                    return;
                } catch (std::exception const& exception) {
                    notice(std::string("worker: ") + exception.what());
                }
            }
        });
    }
    return bound;
}

void HttpServer::Stop()
{
    auto& state = *m_state;
    state.busy.clear();
    for (auto& context : state.contexts)
        context->stop();
    for (auto& worker : state.workers)
        worker.join();
    state.workers.clear();
    if (state.acceptor) {
        beast::error_code ignored;
        state.acceptor->close(ignored);
        state.acceptor.reset();
    }
}

}

/*
 * Runs CurlTransport over real loopback sockets against an HTTP server in the same process, and in
 * the last test against a TLS server with a self-signed certificate. A test starts a request,
 * drives the transport with PollUntil until the request is done, and then checks its status, body
 * and error. The fixture's tests send their requests one after another through one transport, so
 * libcurl handles pass from request to request. The /slow route holds its answer until Release,
 * which lets a test act while a transfer is still under way.
 */
#include "platform/http/CurlTransport.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace platform;
using namespace platform::http;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view Json = "application/json; charset=UTF-8";

// Polls the way a frame loop would, bounded; the only waiting is the
// transport's own wait for network activity.
bool PollUntil(Transport& transport, std::function<bool()> const& condition)
{
    // At 10 ms a round, 2000 rounds spend about 20 s waiting at most. The condition is asked
    // before the wait, so a request that is already done costs nothing.
    for (int round = 0; round < 2000; ++round) {
        if (condition())
            return true;
        transport.Wait(10ms);
        transport.Poll();
    }
    // The last Poll may have finished the request after the loop's last check, so the condition is
    // asked once more.
    return condition();
}

// A cpp-httplib server on a free loopback port, answered on its own threads.
class ServerThread {
public:
    explicit ServerThread(httplib::Server& server)
        : m_server(server)
        , m_port(server.bind_to_any_port("127.0.0.1"))
        , m_thread([this] {
            m_server.listen_after_bind();
            // Ends the destructor's spin when listening stopped before is_running() was seen true;
            // without it that loop would never finish.
            m_finished = true;
        })
    {
    }
    ~ServerThread()
    {
        // stop() before the listen loop runs would be lost.
        while (!m_server.is_running() && !m_finished)
            std::this_thread::yield();
        m_server.stop();
        // The thread uses the server and this object's members, so it has to end before either
        // goes away.
        m_thread.join();
    }
    int Port() const { return m_port; }

private:
    httplib::Server& m_server;
    int m_port;
    std::atomic<bool> m_finished { false };
    // Declared last because members are built in this order: the port is bound and m_finished
    // exists before the thread starts to use them.
    std::thread m_thread;
};

// A port nobody listens on: bound, read back and closed again.
int ClosedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the system to pick a free one at bind; getsockname then reads
    // back which it was.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Member order matters here. The transport is declared last and so goes first; then m_running
// joins the server thread while the mutex, the condition variable and the flags its handlers use
// still exist.
class CurlTransportTest : public ::testing::Test {
protected:
    CurlTransportTest()
    {
        m_log.SetEcho(false);
        // Sends back what arrived, so one string shows both header and body: "short" sent as
        // text/plain comes back as "text/plain|short".
        m_server.Post("/echo", [](httplib::Request const& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        // A request without X-Token gets an answer that starts with the bar, which is how a test
        // sees that the header was absent.
        m_server.Post("/token", [](httplib::Request const& request, httplib::Response& response) {
            response.set_content(request.get_header_value("X-Token") + "|" + request.get_header_value("Content-Type"), "text/plain");
        });
        // Shares its path with the POST route, so the "GET|" in front proves which method arrived.
        m_server.Get("/echo", [](httplib::Request const& request, httplib::Response& response) {
            response.set_content("GET|" + request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        m_server.Post("/fail", [](httplib::Request const&, httplib::Response& response) {
            response.status = 500;
            response.set_content("server fault", "text/plain");
        });
        m_server.Post("/moved", [](httplib::Request const&, httplib::Response& response) {
            // /echo answers GET as well, so a transport that followed the redirect would report
            // 200 instead of 302.
            response.set_redirect("/echo");
        });
        m_server.Post("/slow", [this](httplib::Request const&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            // Tells the test that the request has reached the server. Tests read it without the
            // mutex, hence the atomic.
            m_slowArrived = true;
            // Bounded so a failing test cannot hang the server.
            m_released.wait_for(lock, 20s, [this] { return m_release; });
            response.set_content("slow", "text/plain");
        });
    }
    // Runs before the members are destroyed: a /slow handler still waiting would otherwise hold up
    // the join of the server thread.
    ~CurlTransportTest() override { Release(); }

    void Release()
    {
        std::lock_guard lock(m_mutex);
        // Stays true for the rest of the test, so a later /slow request is answered without
        // waiting.
        m_release = true;
        m_released.notify_all();
    }

    std::string Url(std::string_view path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_running.Port()) + std::string(path);
    }

    LogSink m_log;
    Current<LogSink>::Scope m_logScope { m_log };
    httplib::Server m_server;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release { false };
    std::atomic<bool> m_slowArrived { false };
    ServerThread m_running { m_server };
    CurlTransport m_transport;
};

}

TEST_F(CurlTransportTest, AnswersCarryTheirStatusAndBody)
{
    struct Case {
        std::string path;
        std::int32_t status;
        std::string body;
    };
    // Characters outside ASCII show that the body's bytes pass through unchanged, and give the log
    // check below something distinctive to look for.
    std::string const sent = "{\"data\":{\"nnm\":\"勇者\"},\"hash_key\":\"ab\"}";
    Case const cases[] = {
        { "/echo?ts=638000000000000000", 200, std::string(Json) + "|" + sent },
        { "/fail", 500, "server fault" },
        { "/moved", 302, "" },
        { "/missing", 404, "" },
    };
    for (auto const& c : cases) {
        auto request = m_transport.Post(Url(c.path), sent, Json);
        ASSERT_TRUE(PollUntil(m_transport, [&] { return request->IsDone(); })) << c.path;
        // An HTTP error status such as 404 or 500 is an answer; only a transfer that failed counts
        // as a network error.
        EXPECT_FALSE(request->HasNetworkError()) << c.path << ": " << request->NetworkError();
        EXPECT_EQ(request->StatusCode(), c.status) << c.path;
        // An empty expected body means that the case checks the status alone.
        if (!c.body.empty()) {
            EXPECT_EQ(request->Body(), c.body) << c.path;
        }
    }
    EXPECT_EQ(m_transport.InFlight(), 0u);
    EXPECT_FALSE(m_log.Contains("勇者")) << "bodies are never logged";
}

// Finished transfers hand their handle to the next request: nothing of one
// request (body, length, content type, error text, status) reaches the next.
TEST_F(CurlTransportTest, EachRequestOnAReusedHandleIsItsOwn)
{
    struct Step {
        std::string url;
        std::string body;
        std::string contentType;
        std::int32_t status; // 0: a network error
        std::string answer;
    };
    // Goes first, so that a length or bytes left over from it would show up in the "short" request
    // that follows.
    std::string const large(100 * 1024, 'L');
    Step const steps[] = {
        { Url("/echo"), large, std::string(Json), 200, std::string(Json) + "|" + large },
        { Url("/echo"), "short", "text/plain", 200, "text/plain|short" },
        { "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/AppInfo", "{}", std::string(Json), 0, "" },
        { Url("/fail"), "", std::string(Json), 500, "server fault" },
        { Url("/echo"), "", "text/plain", 200, "text/plain|" },
        { Url("/echo"), "again", std::string(Json), 200, std::string(Json) + "|again" },
    };
    // The steps hand one handle along. The aborted request at the end of a pass takes that handle
    // and is closed with it, so the second pass begins on a new one.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto const& step : steps) {
            auto request = m_transport.Post(step.url, step.body, step.contentType);
            ASSERT_TRUE(PollUntil(m_transport, [&] { return request->IsDone(); })) << step.url;
            EXPECT_EQ(request->HasNetworkError(), step.status == 0) << step.url << ": " << request->NetworkError();
            EXPECT_EQ(request->StatusCode(), step.status) << step.url;
            EXPECT_EQ(request->Body(), step.answer) << step.url;
        }
        // An abandoned transfer's handle is not handed on.
        auto aborted = m_transport.Post(Url("/slow"), "{}", Json);
        // Waits until the server holds the request, so that the abort hits a transfer in progress
        // and not one that was never sent.
        ASSERT_TRUE(PollUntil(m_transport, [&] { return m_slowArrived.load(); }));
        aborted->Abort();
        m_transport.Poll();
        // Cleared so that the second pass waits for its own /slow request instead of seeing the
        // first one's mark.
        m_slowArrived = false;
    }
    Release();
}

// A caller's own header goes with its request only: the next request on the
// reused handle carries none, and a header that would split the request is
// refused before anything is sent.
TEST_F(CurlTransportTest, ACallersHeaderGoesWithItsRequestOnly)
{
    auto withToken = m_transport.PostWithHeaders(Url("/token"), "{}", Json, { { "X-Token", "abc" } });
    ASSERT_TRUE(PollUntil(m_transport, [&] { return withToken->IsDone(); }));
    EXPECT_EQ(withToken->Body(), "abc|" + std::string(Json));
    auto plain = m_transport.Post(Url("/token"), "{}", Json);
    ASSERT_TRUE(PollUntil(m_transport, [&] { return plain->IsDone(); }));
    // Nothing stands before the bar: the token went away with the first request's own header list,
    // while the shared content type is still sent.
    EXPECT_EQ(plain->Body(), "|" + std::string(Json));
    // A line break in the value, a colon in the name and an empty name.
    for (auto const& header : { Transport::Header { "X-Token", "a\r\nX-Other: b" }, Transport::Header { "X-Token:", "a" }, Transport::Header { "", "a" } }) {
        auto refused = m_transport.PostWithHeaders(Url("/token"), "{}", Json, { header });
        // Done without a single Poll, since the refusal comes back from PostWithHeaders itself.
        EXPECT_TRUE(refused->IsDone() && refused->HasNetworkError()) << header.name;
        EXPECT_EQ(m_transport.InFlight(), 0u) << "nothing sent";
    }
}

// A GET on a handle that carried a POST sends no body and no content type,
// and the POST after it is a POST again.
TEST_F(CurlTransportTest, AGetBetweenPostsOnReusedHandlesSendsNothingOfThem)
{
    // The second round's POST follows the first round's GET of /missing, so the change from GET
    // back to POST is covered inside the loop too.
    for (int round = 0; round < 2; ++round) {
        auto posted = m_transport.Post(Url("/echo"), "first", Json);
        ASSERT_TRUE(PollUntil(m_transport, [&] { return posted->IsDone(); }));
        EXPECT_EQ(posted->Body(), std::string(Json) + "|first");
        auto got = m_transport.Get(Url("/echo?ts=1"));
        ASSERT_TRUE(PollUntil(m_transport, [&] { return got->IsDone(); }));
        EXPECT_EQ(got->StatusCode(), 200);
        // Both fields are empty: the earlier POST left neither its content type nor its body
        // behind.
        EXPECT_EQ(got->Body(), "GET||");
        auto missing = m_transport.Get(Url("/missing"));
        ASSERT_TRUE(PollUntil(m_transport, [&] { return missing->IsDone(); }));
        EXPECT_EQ(missing->StatusCode(), 404);
    }
    auto again = m_transport.Post(Url("/echo"), "again", Json);
    ASSERT_TRUE(PollUntil(m_transport, [&] { return again->IsDone(); }));
    EXPECT_EQ(again->Body(), std::string(Json) + "|again");
}

// An answer that arrives in many pieces is grown with room after it, so the
// reader can take it where it lies, and handing it over keeps that room.
TEST_F(CurlTransportTest, ALargeAnswerArrivesWithRoomForTheReader)
{
    // Larger than the transport's receive buffer of 256 * 1024 bytes, so the answer cannot come in
    // one piece.
    std::string sent(300 * 1024, 'x');
    // Puts a changing letter at every 997th byte ('a' at 0, 'j' at 997, 's' at 1994), so that a
    // lost or misplaced piece breaks the comparison, which a run of equal bytes could hide.
    for (std::size_t i = 0; i < sent.size(); i += 997)
        sent[i] = static_cast<char>('a' + i % 26);
    auto request = m_transport.Post(Url("/echo"), sent, Json);
    ASSERT_TRUE(PollUntil(m_transport, [&] { return request->IsDone(); }));
    ASSERT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), std::string(Json) + "|" + sent);
    EXPECT_GE(request->Body().capacity() - request->Body().size(), HttpRequest::BodyPadding);
    auto const body = request->TakeBody();
    // Checked again on the taken string, because a copy made on the way out could have lost the
    // spare room.
    EXPECT_GE(body.capacity() - body.size(), HttpRequest::BodyPadding);
    EXPECT_TRUE(request->Body().empty());
}

TEST_F(CurlTransportTest, TwoTransfersRunAtOnceWithoutBlocking)
{
    auto slow = m_transport.Post(Url("/slow"), "{}", Json);
    auto quick = m_transport.Post(Url("/echo"), "quick", Json);
    // Both count before any Poll, since Post hands the transfer to libcurl at once.
    EXPECT_EQ(m_transport.InFlight(), 2u);
    // Waiting for the slow request's arrival as well proves that both were under way together, not
    // that the slow one had yet to start.
    ASSERT_TRUE(PollUntil(m_transport, [&] { return quick->IsDone() && m_slowArrived; }));
    EXPECT_EQ(quick->Body(), std::string(Json) + "|quick");
    EXPECT_FALSE(slow->IsDone()) << "the slow answer is still being made";

    Release();
    ASSERT_TRUE(PollUntil(m_transport, [&] { return slow->IsDone(); }));
    EXPECT_EQ(slow->StatusCode(), 200);
    EXPECT_EQ(slow->Body(), "slow");
}

TEST_F(CurlTransportTest, AbortEndsTheRequestAtOnceAndTheTransferAtTheNextPoll)
{
    auto request = m_transport.Post(Url("/slow"), "{}", Json);
    ASSERT_TRUE(PollUntil(m_transport, [&] { return m_slowArrived.load(); }));
    request->Abort();
    // Abort marks the request itself, so this holds before the transport runs again; the Poll
    // below then drops the transfer.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsAborted());
    EXPECT_EQ(request->StatusCode(), 0);
    m_transport.Poll();
    EXPECT_EQ(m_transport.InFlight(), 0u);

    // Letting go of an unfinished handle cancels it too.
    m_slowArrived = false;
    // The returned handle is dropped here, which leaves the transfer as the only owner. The next
    // Poll takes that as abandoned.
    m_transport.Post(Url("/slow"), "{}", Json);
    m_transport.Poll();
    EXPECT_EQ(m_transport.InFlight(), 0u);

    std::shared_ptr<HttpRequest> kept;
    {
        CurlTransport closing;
        // Held outside the block, so that Poll does not drop the request as abandoned and its
        // result can be read after the transport is gone.
        kept = closing.Post(Url("/slow"), "{}", Json);
        closing.Poll();
    }
    EXPECT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->NetworkError(), "transport closed");
    Release();
}

TEST_F(CurlTransportTest, ARefusedConnectionIsANetworkError)
{
    auto request = m_transport.Post("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/AppInfo", "{}", Json);
    ASSERT_TRUE(PollUntil(m_transport, [&] { return request->IsDone(); }));
    EXPECT_TRUE(request->HasNetworkError());
    // Leaves out the first letter to match both "Connect" and "connect".
    EXPECT_NE(request->NetworkError().find("onnect"), std::string::npos) << request->NetworkError();
    EXPECT_EQ(request->StatusCode(), 0);

    // Post accepts the address and hands back a request; the refusal arrives later as a network
    // error, with nothing of the file in the body.
    auto other = m_transport.Post("file:///etc/passwd", "", Json);
    ASSERT_TRUE(PollUntil(m_transport, [&] { return other->IsDone(); }));
    EXPECT_TRUE(other->HasNetworkError()) << "only http and https are spoken";
    EXPECT_TRUE(other->Body().empty());
}

TEST(CurlTransportTls, AnUntrustedCertificateIsRefused)
{
    LogSink log;
    log.SetEcho(false);
    Current<LogSink>::Scope logScope(log);

    // A self-signed certificate made on the spot: no authority vouches for it.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* certificate = X509_new();
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    // Valid from now for 3600 seconds, one hour, so that its dates are no ground for refusing it.
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<unsigned char const*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes it
    // self-signed.
    X509_set_issuer_name(certificate, name);
    // Signed last, because the signature covers the fields set above; a result of 0 means that
    // signing failed.
    ASSERT_GT(X509_sign(certificate, key, EVP_sha256()), 0);

    bool reached = false;
    {
        httplib::SSLServer server(certificate, key);
        X509_free(certificate);
        EVP_PKEY_free(key);
        ASSERT_TRUE(server.is_valid());
        server.Post("/AppInfo", [&](httplib::Request const&, httplib::Response& response) {
            reached = true;
            response.set_content("{}", "application/json");
        });
        // Declared after the server and before the transport, so the transport closes first and
        // the listening thread ends before the server is destroyed.
        ServerThread running(server);
        CurlTransport transport;
        auto request = transport.Post("https://127.0.0.1:" + std::to_string(running.Port()) + "/AppInfo", "{}", Json);
        ASSERT_TRUE(PollUntil(transport, [&] { return request->IsDone(); }));
        EXPECT_TRUE(request->HasNetworkError());
        // Ties the failure to the certificate check; a refused connection would be a network error
        // too.
        EXPECT_NE(request->NetworkError().find("certificate"), std::string::npos) << request->NetworkError();
    }
    // Read after the block has joined the server thread, so a handler can no longer be writing it.
    EXPECT_FALSE(reached) << "nothing is sent to an unverified peer";
}

/*
 * Checks the real HTTP client against a server on this machine, then the scripted client that
 * replaces it in tests, and the service that hands out the current client. Get queues a request
 * with a callback, and Poll delivers the answers, so the tests have to keep polling until a
 * callback has run. A request gets one answer at most: success with a body, or an error with a
 * text and no body. CancelAll withdraws the callbacks altogether.
 */
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpService.h"
#include "engine/platform/ScriptedHttpClient.h"

#include "PlatformTestSupport.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace vel
{
namespace
{
using Clock = std::chrono::steady_clock;

// Polls like the app's frame loop until aDone holds or a bounded time has passed.
template <typename Predicate>
bool PollUntil(IHttpClientInterface& aClient, Predicate aDone, int aLimitMs = 5000)
{
    // The steady clock keeps the limit right even if the system time is changed meanwhile. The
    // predicate is tested straight after Poll, because that is when the callbacks may have changed
    // what it looks at.
    const auto end = Clock::now() + std::chrono::milliseconds(aLimitMs);
    while (Clock::now() < end)
    {
        aClient.Poll();
        if (aDone())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// A port that was just free: bound, read, released.
uint16_t ClosedPort()
{
    // Port 0 in the zeroed address lets the kernel choose a free port, and getsockname reads back
    // which one. Once the socket is closed nobody listens there, so a connection is refused.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal check, since no test here means anything without the server.
        ASSERT_TRUE(mServer.IsRunning());
        mServer.AddRoute("/hello", 200, "hello, driver", 0);
        mServer.AddRoute("/missing", 404, "an error page that must not be seen", 0);
        mServer.AddRoute("/broken", 500, "server trouble", 0);
        mServer.AddRoute("/slow", 200, "too late", SLOW_MS);
        mServer.AddRoute("/big", 200, std::string(100, 'x'), 0);
        // The two redirects differ in their target only: one leads to another route of this
        // server, the other to a file URL.
        mServer.AddRoute("/moved", 302, "", 0, "Location: /hello\r\n");
        mServer.AddRoute("/to-file", 302, "", 0, "Location: file:///etc/hostname\r\n");
    }

    // Sends one request and waits for its single answer.
    HttpResult Fetch(const std::string& aUrl, double aTimeout = 5.0)
    {
        // The callback writes to these locals by reference and without a lock, which relies on it
        // running inside Poll on this thread.
        int calls = 0;
        HttpResult answer;
        mClient.Get(aUrl, aTimeout,
                    [&](const HttpResult& aResult)
                    {
                        ++calls;
                        answer = aResult;
                    });
        EXPECT_TRUE(PollUntil(mClient, [&] { return calls > 0; })) << aUrl;
        // PollUntil stops at the first answer, so this catches two answers delivered within the
        // same Poll.
        EXPECT_EQ(calls, 1);
        return answer;
    }

    // Must stay well above the 0.15 s limit of the time-out test, and well below the 5 s that the
    // polling loop waits.
    static constexpr int SLOW_MS = 700;
    test::LocalHttpServer mServer;
    test::LogCapture mLog;
    // Declared last and so destroyed first, while the server and the log capture still exist.
    HttpClient mClient;
};

TEST_F(HttpClientTest, DeliversTheBodyOfA200)
{
    const HttpResult result = Fetch(mServer.Url("/hello"));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.Text(), "hello, driver");
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(mClient.PendingCount(), 0u);
}

TEST_F(HttpClientTest, NonSuccessStatusIsAnErrorWithoutBody)
{
    for (const auto& [path, status] : {std::pair{"/missing", 404}, std::pair{"/broken", 500}})
    {
        const HttpResult result = Fetch(mServer.Url(path));
        EXPECT_FALSE(result.ok) << path;
        EXPECT_EQ(result.status, status) << path;
        EXPECT_TRUE(result.body.empty()) << path;
        // With the body withheld, the error text is what tells the caller which status came back.
        EXPECT_NE(result.error.find(std::to_string(status)), std::string::npos) << result.error;
    }
}

TEST_F(HttpClientTest, TimeOutIsAnErrorAndTheLateBodyNeverArrives)
{
    int calls = 0;
    HttpResult answer;
    // The limit of 150 ms runs out long before the server answers after 700 ms.
    mClient.Get(mServer.Url("/slow"), 0.15,
                [&](const HttpResult& aResult)
                {
                    ++calls;
                    answer = aResult;
                });
    ASSERT_TRUE(PollUntil(mClient, [&] { return calls > 0; }));
    EXPECT_FALSE(answer.ok);
    // Status 0 means that no HTTP status was received, which sets a time-out apart from a 404 or
    // 500.
    EXPECT_EQ(answer.status, 0);
    EXPECT_TRUE(answer.body.empty());
    EXPECT_FALSE(answer.error.empty());

    // Keep polling until the server has sent its late answer, and a little after.
    ASSERT_TRUE(PollUntil(mClient, [&] { return mServer.AnswersFinished() > 0; }));
    // The predicate is never true, so this just polls for the full 50 ms, and its result is
    // ignored on purpose.
    PollUntil(
        mClient, [] { return false; }, 50);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ConnectionFailureIsAnError)
{
    const HttpResult result = Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.body.empty());
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched)
{
    // Besides foreign schemes this covers a single slash, an empty string and a space in the path.
    // They all get the same "only http" message, and it arrives through the callback like any
    // other answer.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1", "http:/x", "",
                            "http://127.0.0.1/with space"})
    {
        const HttpResult result = Fetch(url);
        EXPECT_FALSE(result.ok) << url;
        EXPECT_TRUE(result.body.empty()) << url;
        EXPECT_NE(result.error.find("only http"), std::string::npos) << url;
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttp)
{
    const HttpResult moved = Fetch(mServer.Url("/moved"));
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.Text(), "hello, driver");

    const HttpResult toFile = Fetch(mServer.Url("/to-file"));
    // The first address is a valid http one, so the scheme has to be checked again for the
    // redirect target and not just for the URL passed to Get.
    EXPECT_FALSE(toFile.ok);
    EXPECT_TRUE(toFile.body.empty());
}

TEST_F(HttpClientTest, BodyOverTheCapIsAnError)
{
    // The cap is inclusive: the 100-byte body fails at 10 and passes at exactly 100. It can be
    // changed between requests on the same client.
    mClient.SetMaxBodyBytes(10);
    const HttpResult result = Fetch(mServer.Url("/big"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.body.empty());
    EXPECT_NE(result.error.find("exceeds"), std::string::npos) << result.error;

    mClient.SetMaxBodyBytes(100);
    EXPECT_TRUE(Fetch(mServer.Url("/big")).ok);
}

TEST_F(HttpClientTest, CancelAllDropsEveryCallback)
{
    int calls = 0;
    // One request is still waiting for its server and the other may be answered at once. Neither
    // callback may run after CancelAll.
    mClient.Get(mServer.Url("/slow"), 5.0, [&](const HttpResult&) { ++calls; });
    mClient.Get(mServer.Url("/hello"), 5.0, [&](const HttpResult&) { ++calls; });
    mClient.CancelAll();
    EXPECT_EQ(mClient.PendingCount(), 0u);
    PollUntil(
        mClient, [] { return false; }, 100);
    EXPECT_EQ(calls, 0);

    // The client still works afterwards.
    EXPECT_TRUE(Fetch(mServer.Url("/hello")).ok);
    // Checked again because the Fetch above polled the client once more, which could have
    // delivered a leftover answer.
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, CallbackMayStartAnotherRequest)
{
    std::string chained;
    mClient.Get(mServer.Url("/hello"), 5.0,
                [&](const HttpResult&) {
                    // This Get runs while Poll is delivering an answer, so the client must accept
                    // new requests in the middle of that. The second answer then comes with a
                    // later turn of the same polling loop.
                    mClient.Get(mServer.Url("/hello"), 5.0,
                                [&](const HttpResult& aResult) { chained = aResult.Text(); });
                });
    EXPECT_TRUE(PollUntil(mClient, [&] { return !chained.empty(); }));
    EXPECT_EQ(chained, "hello, driver");
}

TEST(ScriptedHttpClient, AnswersByUrlAfterTheScriptedFrames)
{
    ScriptedHttpClient client;
    // The last argument is the number of extra polls to wait: with 2, the answer comes on the
    // third Poll, whereas an unscripted delay means the first.
    client.SetBody("https://example.test/config", "a:1;b:2", 2);
    client.SetStatus("https://example.test/gone", 404);

    std::vector<std::string> events;
    const auto record = [&](std::string aName)
    {
        // The name is captured by value because the parameter is gone once record returns. The
        // events list outlives the callbacks and is captured by reference.
        return [&events, aName](const HttpResult& aResult)
        { events.push_back(aName + (aResult.ok ? " ok " + aResult.Text() : " error")); };
    };
    client.Get("https://example.test/config", 1.0, record("config"));
    client.Get("https://example.test/gone", 1.0, record("gone"));
    client.Get("https://example.test/unknown", 1.0, record("unknown"));
    client.Get("file:///etc/passwd", 1.0, record("file"));
    EXPECT_TRUE(events.empty()); // nothing before a poll
    EXPECT_EQ(client.PendingCount(), 4u);

    client.Poll();
    // Unknown and refused URLs are answered with an error on the first Poll, in the order of the
    // requests. The delayed "config" was asked for first but does not hold them up.
    EXPECT_EQ(events, (std::vector<std::string>{"gone error", "unknown error", "file error"}));
    client.Poll();
    EXPECT_EQ(events.size(), 3u);
    client.Poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events.back(), "config ok a:1;b:2");
    // Refused and unknown requests are recorded as well.
    EXPECT_EQ(client.Requests().size(), 4u);
}

TEST(ScriptedHttpClient, ErrorsNeverCarryABodyAndCancelDropsCallbacks)
{
    ScriptedHttpClient client;
    // The script attaches a body to a failed result on purpose. The client has to drop it, so that
    // scripted errors look like those of the real client.
    client.SetResponse("http://x.test/a", HttpResult{false, 503, {'b', 'o', 'd', 'y'}, "busy"});
    // 64 bytes against a cap of 16: a scripted success turns into an error, just as an oversized
    // body does in the real client.
    client.SetBody("http://x.test/big", std::string(64, 'x'));
    client.SetMaxBodyBytes(16);

    std::vector<HttpResult> results;
    client.Get("http://x.test/a", 1.0, [&](const HttpResult& aResult) { results.push_back(aResult); });
    client.Get("http://x.test/big", 1.0, [&](const HttpResult& aResult) { results.push_back(aResult); });
    client.Poll();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].body.empty());
    EXPECT_FALSE(results[1].ok);
    EXPECT_TRUE(results[1].body.empty());

    int calls = 0;
    client.Get("http://x.test/a", 1.0, [&](const HttpResult&) { ++calls; });
    client.CancelAll();
    client.Poll();
    EXPECT_EQ(calls, 0);
}

// A stranger's address may name this machine outright or through a name that resolves to it;
// either way nothing may connect, and a redirect is not followed.
TEST_F(HttpClientTest, PublicOnlyRequestsNeverReachThisMachine)
{
    HttpRequestOptions publicOnly;
    publicOnly.PublicAddressesOnly = true;
    const std::string port = std::to_string(mServer.Port());
    // Four spellings of the same loopback address: as the server gives it, by name, as an
    // IPv4-mapped IPv6 address, and as one decimal number, 127 * 16777216 + 1 = 2130706433.
    // Comparing the text of the URL would not catch them all.
    const std::string urls[] = {
        mServer.Url("/hello"),
        "http://localhost:" + port + "/hello",
        "http://[::ffff:127.0.0.1]:" + port + "/hello",
        "http://2130706433:" + port + "/hello",
    };
    for (const std::string& url : urls)
    {
        int calls = 0;
        HttpResult answer;
        mClient.Get(url, 5.0, publicOnly,
                    [&](const HttpResult& aResult)
                    {
                        ++calls;
                        answer = aResult;
                    });
        ASSERT_TRUE(PollUntil(mClient, [&] { return calls > 0; })) << url;
        EXPECT_FALSE(answer.ok) << url;
        EXPECT_TRUE(answer.body.empty()) << url;
    }
    // A failed answer alone could also come from a connection that was made and then dropped. The
    // server's own count shows that none was opened.
    EXPECT_EQ(mServer.ConnectionsAccepted(), 0);
    // The same server answers an ordinary request, so the refusals above were the guard's.
    EXPECT_TRUE(Fetch(mServer.Url("/hello")).ok);
    EXPECT_EQ(mServer.ConnectionsAccepted(), 1);

    HttpRequestOptions httpsOnly;
    httpsOnly.HttpsOnly = true;
    httpsOnly.FollowRedirects = false;
    int calls = 0;
    HttpResult answer;
    // The address is plain http, so HttpsOnly has to refuse it before connecting, and the count
    // stays at the 1 left by the ordinary request.
    mClient.Get(mServer.Url("/hello"), 5.0, httpsOnly,
                [&](const HttpResult& aResult)
                {
                    ++calls;
                    answer = aResult;
                });
    ASSERT_TRUE(PollUntil(mClient, [&] { return calls > 0; }));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(mServer.ConnectionsAccepted(), 1);
}

TEST(HttpService, DefaultsToAnOfflineScriptedClient)
{
    // Passing null selects the default client, whatever an earlier test may have installed.
    HttpService::SetInstance(nullptr);
    int calls = 0;
    // Starts as true so that the final check proves that the callback has set it to false.
    bool ok = true;
    HttpService::Instance().Get("https://example.test/", 1.0,
                                [&](const HttpResult& aResult)
                                {
                                    ++calls;
                                    ok = aResult.ok;
                                });
    HttpService::Instance().Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
}

} // namespace
} // namespace vel

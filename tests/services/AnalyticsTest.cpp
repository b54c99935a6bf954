/*
 * Checks screen views by receiving them over real HTTP. LogScreen builds the query, HitSender
 * sends it to the configured host, and a small server on the loopback address hands the request
 * line back for comparison. Sending goes on beside the test, so an expected hit is awaited for up
 * to five seconds and an absent one is taken as absent after 300 ms. The client id lives in a file
 * in the test's own directory, which the tests read and overwrite directly.
 */
#include "tests/round/RoundFixture.h"

#include "services/ClientId.h"
#include "services/GameSettings.h"
#include "services/GoogleAnalytics.h"
#include "services/HitSender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace {

// A plain HTTP server on a free loopback port that answers every request with 204 and
// keeps the request lines it saw.
class LoopbackServer {
public:
    // The socket listens before anyone learns its address, so a request sent before nextRequest is
    // called waits in the queue of up to 8 connections.
    LoopbackServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        address.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackServer() { ::close(fd_); }

    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

    // The request line of the next request ("GET /collect?... HTTP/1.1"), or nothing when
    // none comes within `waitMs`.
    std::optional<std::string> nextRequest(int waitMs = 5000)
    {
        pollfd p{fd_, POLLIN, 0};
        // Zero means the time ran out and a negative result an error; both count as no request.
        if (::poll(&p, 1, waitMs) <= 0) return std::nullopt;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return std::nullopt;
        std::string request;
        char buffer[4096];
        // TCP may deliver the header in pieces, so reading goes on to the blank line that ends it.
        // A timeout or a closed connection ends it early, and what has arrived is used.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, waitMs) <= 0) break;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        // "Connection: close" keeps the client from reusing the connection, as every call here
        // accepts a new one and closes it.
        const std::string answer = "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        [[maybe_unused]] const ssize_t sent = ::write(client, answer.data(), answer.size());
        ::close(client);
        // Without a line end, find returns npos and the whole text comes back.
        return request.substr(0, request.find("\r\n"));
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The screen name must be passed already encoded, since it is pasted in as it is. The 1280x720
// matches the size that SetUp gives the screen.
std::string hitPath(const std::string& clientId, const std::string& screen)
{
    return "/collect?v=1&ul=en-us&t=appview&sr=1280x720&an=Hookstone&a=448166238&tid=HS-0000"
           "&aid=com.hookstone.game&cid=" +
           clientId + "&_u=.sB&av=1.0&_v=ma1b3&cd=" + screen + "&qt=2500&z=185";
}

// Counts lines that contain the text; a line holding it twice counts once.
std::size_t countWith(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class AnalyticsTest : public RoundFixture {
protected:
    void SetUp() override
    {
        RoundFixture::SetUp();
        engine::Screen::setSize(1280, 720);
        // The server is a member and so already listens when SetUp runs, which makes its port
        // known here.
        GameSettings::analyticsHost = server.host();
    }

    // Reads the file anew each time; a missing file gives an empty string, which the validity
    // checks then reject.
    std::string storedClientId()
    {
        std::ifstream in(dir.file("client-id"));
        std::string id;
        std::getline(in, id);
        return id;
    }

    LoopbackServer server;
};

TEST_F(AnalyticsTest, AHitSendsTheFifteenKeysInOrderWithTheScreenNameEncoded)
{
    if (!HitSender::available()) GTEST_SKIP() << "built without analytics (HOOKSTONE_ANALYTICS=OFF)";
    GoogleAnalytics::LogScreen("Win level 12 Screen");
    const std::optional<std::string> request = server.nextRequest();
    ASSERT_TRUE(request.has_value()) << "no hit reached the server";
    // Read after the request arrived, because sending the first view is what creates the file.
    const std::string id = storedClientId();
    ASSERT_TRUE(ClientId::isValid(id)) << id;
    EXPECT_EQ(*request, "GET " + hitPath(id, "Win%20level%2012%20Screen") + " HTTP/1.1");

    // The screen size is the one of the first view, whatever it is later.
    engine::Screen::setSize(800, 480);
    GoogleAnalytics::LogScreen("Chap Screen");
    const std::optional<std::string> second = server.nextRequest();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, "GET " + hitPath(id, "Chap%20Screen") + " HTTP/1.1");
}

// Encoding works on UTF-8 bytes, not on characters: "ỏ" is the three bytes E1 BB 8F and becomes
// %E1%BB%8F. A space becomes %20, not a plus sign.
TEST_F(AnalyticsTest, FormEncodingKeepsOnlyUnreservedCharacters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Level-1_a.b~Z9", "Level-1_a.b~Z9"},
        {"Win level 12 Screen", "Win%20level%2012%20Screen"},
        {"a+b&c=d?e/f#g%h", "a%2Bb%26c%3Dd%3Fe%2Ff%23g%25h"},
        {"Mỏ vàng", "M%E1%BB%8F%20v%C3%A0ng"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(GoogleAnalytics::UrlEncode(text), encoded) << text;
}

// A raw & in a setting would start another parameter. Encoded, "UA-1&cid=forged" stays the single
// value UA-1%26cid%3Dforged and the real cid follows it.
TEST_F(AnalyticsTest, SettingsHoldingQuerySyntaxStayOneValueEach)
{
    GameSettings::analyticsPropertyId = "UA-1&cid=forged";
    GameSettings::analyticsAppName = "Mine #1";
    GameSettings::analyticsBundleId = "a/b?c=d";
    GoogleAnalytics::LogScreen("Shop Screen");
    const std::optional<std::string> request = server.nextRequest();
    ASSERT_TRUE(request.has_value());
    const std::string id = storedClientId();
    EXPECT_EQ(*request, "GET /collect?v=1&ul=en-us&t=appview&sr=1280x720&an=Mine%20%231&a=448166238"
                        "&tid=UA-1%26cid%3Dforged&aid=a%2Fb%3Fc%3Dd&cid=" +
                            id + "&_u=.sB&av=1.0&_v=ma1b3&cd=Shop%20Screen&qt=2500&z=185 HTTP/1.1");
}

TEST_F(AnalyticsTest, ARequestCurlRefusesIsLoggedOnce)
{
    engine::Log::takeRecent();
    HitSender::send("gopher://127.0.0.1/collect");
    HitSender::send("gopher://127.0.0.1/again");
    std::size_t refused = 0;
    // The refusal is logged some time after send returns, so the log is polled for up to 500 times
    // 10 ms, or 5 seconds. Every poll empties the log, hence the running sum.
    for (int i = 0; i < 500 && refused == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        refused += countWith(engine::Log::takeRecent(), "analytics: curl refused the request gopher://127.0.0.1/collect");
    }
    EXPECT_EQ(refused, 1u);
    // A request sent after both is answered, so both refusals have been dealt with by then.
    HitSender::send("http://" + server.host() + "/collect?after");
    ASSERT_TRUE(server.nextRequest().has_value());
    EXPECT_EQ(countWith(engine::Log::takeRecent(), "curl refused"), 0u);
}

TEST_F(AnalyticsTest, TheClientIdIsMadeOnlyWhenAViewIsSent)
{
    // An empty host turns sending off, and a view logged then must not leave an id on disk.
    GameSettings::analyticsHost = "";
    GoogleAnalytics::LogScreen("Target Screen");
    EXPECT_FALSE(std::filesystem::exists(dir.file("client-id"))) << "analytics is off";
    GameSettings::analyticsHost = server.host();
    GoogleAnalytics::LogScreen("Target Screen");
    ASSERT_TRUE(server.nextRequest().has_value());
    EXPECT_TRUE(ClientId::isValid(storedClientId()));
}

TEST_F(AnalyticsTest, TheClientIdStaysTheSameFromRunToRunAndAMalformedOneIsReplaced)
{
    const std::string first = ClientId::get();
    EXPECT_TRUE(ClientId::isValid(first));
    EXPECT_EQ(ClientId::get(), first);
    EXPECT_EQ(storedClientId(), first);

    // The first text is no id at all. The second begins with a valid id, but 2000 spaces take it
    // past the limit of 1024 bytes, so it is turned down for its size.
    const std::pair<std::string, const char*> bad[] = {
        {"alice@example.org\n", "holds no client id"},
        {first + std::string(2000, ' ') + "\n", "is larger than 1 KiB"},
    };
    for (const auto& [text, problem] : bad) {
        SCOPED_TRACE(problem);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the id is read.
        std::ofstream(dir.file("client-id")) << text;
        engine::Log::takeRecent();
        const std::string fresh = ClientId::get();
        EXPECT_TRUE(ClientId::isValid(fresh));
        EXPECT_EQ(storedClientId(), fresh);
        const std::vector<std::string> lines = engine::Log::takeRecent();
        // One line must name the file and one the problem, so the replacement does not go
        // unnoticed.
        EXPECT_EQ(countWith(lines, dir.file("client-id")), 1u);
        EXPECT_EQ(countWith(lines, problem), 1u);
    }
}

// Level 60 ends with 900 against a target of 900, which shows that reaching the target exactly is
// a win; level 115 ends with 10 and is lost.
TEST_F(AnalyticsTest, EndlessLevelsSendNoStartButTheirWinsAndLosses)
{
    if (!HitSender::available()) GTEST_SKIP() << "built without analytics (HOOKSTONE_ANALYTICS=OFF)";
    struct Case {
        int level;
        std::int64_t money;
        const char* screen;
    };
    // Both play the layout of level 5, which starts without a creature's introduction.
    for (const Case c : {Case{60, 900, "Win%20level%2060%20Screen"}, Case{115, 10, "Lose%20level%20115%20Screen"}}) {
        SCOPED_TRACE(c.level);
        GamePlayControl::paused = false; // left set by the previous case's end
        loadLevel(c.level);
        frames(1, dt);
        EXPECT_FALSE(server.nextRequest(300).has_value()) << "an endless level start was sent";
        Player::Score = Player::ScoreNew = c.money;
        Player::scoreTargetEndless = 900;
        // One second is left on the clock, so the step of 1.1 seconds runs it out and ends the
        // level.
        session().time = 1;
        step(1.1);
        ASSERT_TRUE(GamePlayControl::paused);
        const std::optional<std::string> request = server.nextRequest();
        ASSERT_TRUE(request.has_value());
        EXPECT_NE(request->find("&cd=" + std::string(c.screen) + "&"), std::string::npos) << *request;
    }
}

TEST_F(AnalyticsTest, WithoutAUsableHostNothingIsSentAndTheLogSaysSoOnce)
{
    // The second host carries a path and a query, into which the hit's own path could not be
    // joined, so it is turned down like the empty one.
    for (const std::string& host : {std::string(), server.host() + "/other?x="}) {
        SCOPED_TRACE(host);
        // Forgets that the notice was already given, so the second host can log it again. The host
        // is set after the reset, which might otherwise undo it.
        engine::StaticFields::resetAll();
        GameSettings::analyticsHost = host;
        engine::Log::takeRecent();
        // Three views must give one notice in all but three debug lines, one for each view.
        for (const char* screen : {"Target Screen", "Chap Screen", "Level 3 Screen"}) GoogleAnalytics::LogScreen(screen);
        const std::vector<std::string> lines = engine::Log::takeRecent();
        EXPECT_EQ(countWith(lines, "screen views are not sent"), 1u);
        EXPECT_EQ(countWith(lines, "analytics screen: "), 3u) << "each view still reaches the debug log";
        EXPECT_FALSE(server.nextRequest(300).has_value());
    }
}

} // namespace

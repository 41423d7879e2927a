#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vel::test
{

// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for client tests. Each route
// answers a status and a body, optionally after a delay; unknown paths answer 404.
// Every wait is bounded, and the destructor ends all connections.
class LocalHttpServer
{
public:
    struct Route
    {
        int status = 200;
        std::string body;
        int delayMs = 0;
        std::string headers;
    };

    LocalHttpServer();
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // aHeaders: extra header lines, each ending in "\r\n".
    void AddRoute(std::string aPath, int aStatus, std::string aBody, int aDelayMs = 0,
                  std::string aHeaders = {});
    bool IsRunning() const { return mListen >= 0; }
    uint16_t Port() const { return mPort; }
    std::string Url(std::string_view aPath) const;
    // Answers written in full or cut short because the client had gone.
    int AnswersFinished() const { return mAnswersFinished; }
    // Connections accepted so far: none means nothing ever reached the server.
    int ConnectionsAccepted() const { return mAccepted; }

private:
    void Accept();
    void Serve(int aSocket);
    bool SleepUnlessStopped(int aMilliseconds) const;

    int mListen = -1;
    uint16_t mPort = 0;
    std::atomic<bool> mStop{false};
    std::atomic<int> mAnswersFinished{0};
    std::atomic<int> mAccepted{0};
    std::mutex mMutex;
    std::map<std::string, Route, std::less<>> mRoutes;
    std::vector<std::thread> mConnections;
    std::thread mAcceptor;
};

} // namespace vel::test

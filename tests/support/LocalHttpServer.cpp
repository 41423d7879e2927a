/*
 * Answers HTTP requests on the loopback address with prepared replies. The constructor opens the
 * socket and starts an accepting thread, which gives each connection a thread of its own; that
 * thread reads the request head, looks its path up among the routes, sends one answer and closes.
 * Routes and the connection list are guarded by mMutex, and mStop ends the waits so that the
 * destructor can join the threads.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vel::test
{
namespace
{
constexpr int READ_LIMIT_MS = 2000;
constexpr int MAX_DELAY_MS = 5000;

const char* Reason(int aStatus)
{
    switch (aStatus)
    {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

LocalHttpServer::LocalHttpServer()
{
    mListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A failure here or below leaves mListen negative and no thread started, so the destructor has
    // nothing to join or close.
    if (mListen < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname reads the choice back for Url.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(mListen, 16) != 0 ||
        ::getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(mListen);
        mListen = -1;
        return;
    }
    mPort = ntohs(address.sin_port);
    mAcceptor = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer()
{
    mStop = true;
    // The acceptor goes first because it adds to mConnections; once it has ended the list can be
    // walked without the lock.
    if (mAcceptor.joinable())
        mAcceptor.join();
    for (std::thread& connection : mConnections)
        connection.join();
    if (mListen >= 0)
        ::close(mListen);
}

void LocalHttpServer::AddRoute(std::string aPath, int aStatus, std::string aBody, int aDelayMs,
                               std::string aHeaders)
{
    std::lock_guard lock(mMutex);
    mRoutes[std::move(aPath)] = Route{aStatus, std::move(aBody), aDelayMs, std::move(aHeaders)};
}

std::string LocalHttpServer::Url(std::string_view aPath) const
{
    return "http://127.0.0.1:" + std::to_string(mPort) + std::string(aPath);
}

bool LocalHttpServer::SleepUnlessStopped(int aMilliseconds) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(aMilliseconds);
    // Sleeps in 5 ms slices so that a long delay ends soon after a stop; false tells Serve to skip
    // the answer.
    while (std::chrono::steady_clock::now() < end)
    {
        if (mStop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !mStop;
}

void LocalHttpServer::Accept()
{
    while (!mStop)
    {
        // Waits at most 20 ms at a time, so mStop is noticed even when no client connects.
        pollfd entry{mListen, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0)
            continue;
        const int socket = ::accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        ++mAccepted;
        std::lock_guard lock(mMutex);
        mConnections.emplace_back([this, socket] { Serve(socket); });
    }
}

void LocalHttpServer::Serve(int aSocket)
{
    std::string request;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(READ_LIMIT_MS);
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline &&
           !mStop)
    {
        pollfd entry{aSocket, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0)
            continue;
        char buffer[1024];
        const ssize_t got = ::recv(aSocket, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<size_t>(got));
    }
    // "GET /path HTTP/1.1"
    const size_t start = request.find(' ');
    // For "GET /a HTTP/1.1" start is 3 and end is 6, giving "/a". Without two spaces the path is
    // empty.
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    Route route{404, "no such page", 0, {}};
    {
        std::lock_guard lock(mMutex);
        // Copied out so that the lock is not held during the delay and the sending.
        if (const auto it = mRoutes.find(path); it != mRoutes.end())
            route = it->second;
    }
    if (SleepUnlessStopped(std::min(route.delayMs, MAX_DELAY_MS)))
    {
        // route.headers goes in unchanged, so each header in it must bring its own line end.
        const std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) +
                                   "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                   std::to_string(route.body.size()) + "\r\nConnection: close\r\n" +
                                   route.headers + "\r\n" + route.body;
        size_t sent = 0;
        while (sent < answer.size())
        {
            // One send may take only part of the answer, hence the loop. MSG_NOSIGNAL makes a
            // departed client an error instead of a SIGPIPE.
            const ssize_t wrote = ::send(aSocket, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0)
                break;
            sent += static_cast<size_t>(wrote);
        }
    }
    ::close(aSocket);
    ++mAnswersFinished;
}

} // namespace vel::test

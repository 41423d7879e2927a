#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vel::test
{

// A program run beside the test with its standard output read line by line. Every wait
// has a deadline; the process is killed when the object goes.
class ChildProcess
{
public:
    // aWithErrors reads the program's standard error on the same pipe, line by line.
    ChildProcess(const std::vector<std::string>& aArgs, const std::vector<std::string>& aExtraEnv = {},
                 bool aWithErrors = false)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        if (aWithErrors)
            posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (const auto& arg : aArgs)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        env.insert(env.end(), aExtraEnv.begin(), aExtraEnv.end());
        std::vector<char*> envp;
        for (auto& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        if (posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        mFd = fds[0];
        fcntl(mFd, F_SETFL, O_NONBLOCK);
    }

    ~ChildProcess()
    {
        Signal(SIGKILL);
        Wait(5.0);
        if (mFd >= 0)
            close(mFd);
    }

    bool Running() const { return mPid > 0; }

    // The first line starting with aPrefix, read within aSeconds.
    std::optional<std::string> WaitFor(const std::string& aPrefix, double aSeconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
        while (true)
        {
            for (const std::string& line : mLines)
                if (line.rfind(aPrefix, 0) == 0)
                    return line;
            if (std::chrono::steady_clock::now() >= deadline || !ReadSome())
                return std::nullopt;
        }
    }

    void Signal(int aSignal)
    {
        if (mPid > 0)
            kill(mPid, aSignal);
    }

    // The exit code, or -1 when it did not end within aSeconds (or died of a signal).
    int Wait(double aSeconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
        while (mPid > 0)
        {
            int status = 0;
            if (waitpid(mPid, &status, WNOHANG) == mPid)
            {
                mPid = -1;
                mExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return -1;
            ReadSome();
        }
        return mExit;
    }

    const std::vector<std::string>& Lines() const { return mLines; }

private:
    // Reads what is there (waiting up to 50 ms); false once the pipe is closed and drained.
    bool ReadSome()
    {
        pollfd fd{mFd, POLLIN, 0};
        if (poll(&fd, 1, 50) <= 0)
            return true;
        char buffer[4096];
        const ssize_t count = read(mFd, buffer, sizeof(buffer));
        if (count <= 0)
            return count < 0;
        mPending.append(buffer, static_cast<std::size_t>(count));
        std::size_t end = 0;
        while ((end = mPending.find('\n')) != std::string::npos)
        {
            mLines.push_back(mPending.substr(0, end));
            mPending.erase(0, end + 1);
        }
        return true;
    }

    pid_t mPid = -1;
    int mFd = -1;
    int mExit = -1;
    std::string mPending;
    std::vector<std::string> mLines;
};

} // namespace vel::test

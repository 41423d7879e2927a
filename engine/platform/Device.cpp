/*
 * Answers the game's requests to the desktop: system language, opening URLs, clipboard and the
 * quit flag. All state is process-wide: gMutex guards the two strings, and the flags are atomics
 * that need no lock. OpenUrl checks the URL first, then the headless flag, and only then starts a
 * process, so a refused URL is reported as refused even in a headless run.
 */
#include "engine/platform/Device.h"

#include "engine/core/Log.h"
#include "engine/platform/TextUtils.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

namespace vel
{
namespace
{
std::mutex gMutex;
std::atomic<bool> gHeadless{true};
std::atomic<bool> gQuit{false};
std::string gLanguageOverride;
std::string gClipboard;

// Double fork: the grandchild runs xdg-open and is adopted by init, so nothing is left to
// reap. A close-on-exec pipe tells whether the exec itself worked.
bool Launch(const std::string& aUrl)
{
    char program[] = "xdg-open";
    // The argument list is built before the fork: in a process with other threads, a forked child
    // could hang on an allocator lock that another thread held.
    std::string argument = aUrl;
    char* arguments[] = {program, argument.data(), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    // Both children leave through _exit, which skips the parent's exit handlers and does not flush
    // its copied stdio buffers a second time.
    if (child == 0)
    {
        ::close(report[0]);
        if (::fork() == 0)
        {
            ::execvp(program, arguments);
            const int failure = errno;
            [[maybe_unused]] const ssize_t wrote = ::write(report[1], &failure, sizeof failure);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    int failure = 0;
    ssize_t got = 0;
    // The parent has closed its own write end, without which this read could never see end of
    // file. A successful exec closes the last copy and gives 0 bytes; a failed one delivers its
    // errno, so got is positive.
    while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR)
    {
    }
    ::close(report[0]);
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

void Device::SetHeadless(bool aHeadless)
{
    gHeadless = aHeadless;
}
bool Device::IsHeadless()
{
    return gHeadless;
}

std::string Device::LanguageFromLocale(std::string_view aLocale)
{
    // "tr_TR.UTF-8" is cut at '_' to "tr". With no separator, end is npos and substr keeps the
    // whole name. "C.UTF-8" leaves "C", which is rejected.
    const size_t end = aLocale.find_first_of("_.@-");
    const std::string_view head = aLocale.substr(0, end);
    if (head.size() < 2 || head.size() > 3 || head == "C" || head == "POSIX")
        return {};
    std::string code;
    for (char c : head)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z')
            return {};
        code.push_back(c);
    }
    return code;
}

std::string Device::SystemLanguage()
{
    {
        std::lock_guard lock(gMutex);
        if (!gLanguageOverride.empty())
            return gLanguageOverride;
    }
    // The first variable that is set decides, as for the C library's message catalogues.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        // A variable that is set but holds no language code, such as "C", ends the search with
        // "en"; later variables are not tried.
        const std::string code = LanguageFromLocale(value);
        return code.empty() ? "en" : code;
    }
    return "en";
}

void Device::SetSystemLanguage(std::string_view aCode)
{
    std::lock_guard lock(gMutex);
    // A code that does not parse is stored as an empty string, which also removes the override.
    gLanguageOverride = LanguageFromLocale(aCode);
}

bool Device::IsOpenableUrl(std::string_view aUrl)
{
    // The cast keeps bytes from 0x80 up from being negative and so passing for control characters
    // where char is signed.
    for (const char c : aUrl)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F)
            return false;
    return TextUtils::HasUrlScheme(aUrl, "http://") || TextUtils::HasUrlScheme(aUrl, "https://") ||
           TextUtils::HasUrlScheme(aUrl, "mailto:");
}

bool Device::OpenUrl(std::string_view aUrl)
{
    if (!IsOpenableUrl(aUrl))
    {
        Log::Warning("Device: refused to open " + Log::Quote(aUrl, 200) + ": only http, https and mailto");
        return false;
    }
    if (gHeadless)
    {
        Log::Info("Device: would open " + Log::Escape(aUrl, 200));
        return false;
    }
    if (!Launch(std::string(aUrl)))
    {
        Log::Warning("Device: could not start xdg-open for " + Log::Escape(aUrl, 200));
        return false;
    }
    Log::Info("Device: opened " + Log::Escape(aUrl, 200));
    return true;
}

void Device::Quit()
{
    gQuit = true;
}
bool Device::QuitRequested()
{
    return gQuit;
}
void Device::ClearQuit()
{
    gQuit = false;
}

bool Device::SetClipboardText(std::string_view aText)
{
    {
        // The lock is released before SDL or the log is called. The copy is stored even if SDL
        // then refuses the text.
        std::lock_guard lock(gMutex);
        gClipboard = aText;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    {
        if (SDL_SetClipboardText(std::string(aText).c_str()) == 0)
            return true;
        Log::Warning(std::string("Device: clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    Log::Info("Device: clipboard (no video) <- " + Log::Quote(aText));
    return true;
}

std::string Device::ClipboardText()
{
    std::lock_guard lock(gMutex);
    return gClipboard;
}

std::string_view Device::PlatformName()
{
#if defined(__ANDROID__)
    return "Android";
#else
    return "Linux";
#endif
}

} // namespace vel

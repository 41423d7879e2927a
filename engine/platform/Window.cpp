#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <link.h>
#include <setjmp.h>

#include <string>
#include <vector>

namespace vel
{

namespace
{

Window* gCurrent = nullptr;
bool gDisplayLost = false;

// SDL unloads the GL driver and the libraries it pulled in when the last window closes.
// Kept loaded, the driver's one-off allocations stay reachable to the end, a second window
// (tests) loads nothing again, and no thread-local block of an unloaded library is left
// behind for the leak checker to trip over at exit.
void KeepGraphicsLibrariesLoaded()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* aInfo, size_t, void* aNames)
        {
            if (aInfo->dlpi_name != nullptr && aInfo->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(aNames)->push_back(aInfo->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Xlib ends the process when its connection to the display breaks (the X server going away
// under a windowed game): exit() mid-frame tears down the scene's objects in no safe order.
// The loss is a quit instead. Any request after the loss crashes inside Xlib, so the calls
// under way are left by a jump back to where they were made (SDL's event pump: C frames
// only), and nothing touches the display again.
jmp_buf* gDisplayCalls = nullptr;

void OnDisplayLost(Display* /*aDisplay*/, void* /*aData*/)
{
    if (!gDisplayLost)
        Log::Warning("Window: the display went away; quitting");
    gDisplayLost = true;
    Device::Quit();
    if (gDisplayCalls != nullptr)
        longjmp(*gDisplayCalls, 1);
}

int OnDisplayError(Display* aDisplay)
{
    OnDisplayLost(aDisplay, nullptr);
    return 0;
}

void QuitWhenTheDisplayGoes(SDL_Window* aWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(aWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    // Looked up rather than linked: SDL loads Xlib itself, and a library older than 1.7 has no
    // such hook (the loss then ends the process as before).
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr)
        return;
    using ExitHandler = void (*)(Display*, void*);
    using SetExitHandler = void (*)(Display*, ExitHandler, void*);
    using ErrorHandler = int (*)(Display*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    auto setExit = reinterpret_cast<SetExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
    auto setError = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (setExit != nullptr && setError != nullptr)
    {
        setExit(info.info.x11.display, OnDisplayLost, nullptr);
        setError(OnDisplayError);
    }
    dlclose(xlib);
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& aSettings)
{
    if (gCurrent != nullptr)
    {
        Log::Error("Window: a window is open already");
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Touches arrive as touches; no synthetic mouse on phones, no synthetic touches from mice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Log::Error(std::string("Window: no video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (aSettings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= aSettings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(aSettings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, aSettings.width, aSettings.height, flags);
    if (window == nullptr)
    {
        Log::Error(std::string("Window: cannot open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        Log::Error(std::string("Window: no OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    KeepGraphicsLibrariesLoaded();
    QuitWhenTheDisplayGoes(window);
    std::unique_ptr<Window> result(new Window());
    result->mWindow = window;
    result->mContext = context;
    gCurrent = result.get();
    result->SetVsync(aSettings.vsync);
    result->Refresh();
    return result;
}

Window::~Window()
{
    if (gCurrent == this)
        gCurrent = nullptr;
    // With the display gone, SDL's teardown talks to a dead connection and crashes in it; the
    // process is ending, so the window is left as it is.
    if (gDisplayLost)
        return;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    SDL_DestroyWindow(static_cast<SDL_Window*>(mWindow));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::Current()
{
    return gCurrent;
}

bool Window::CallDisplay(void (*aCalls)(void*), void* aData)
{
    if (gDisplayLost)
        return false;
    jmp_buf jump;
    jmp_buf* outer = gDisplayCalls;
    if (setjmp(jump) != 0)
    {
        gDisplayCalls = outer;
        return false;
    }
    gDisplayCalls = &jump;
    aCalls(aData);
    gDisplayCalls = outer;
    return true;
}

bool Window::DisplayLost()
{
    return gDisplayLost;
}

bool Window::SetVsync(bool aOn)
{
    // Adaptive first, then plain vsync; a driver without either keeps running unsynced.
    if (aOn && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0))
        return true;
    if (!aOn && SDL_GL_SetSwapInterval(0) == 0)
        return true;
    Log::Warning(std::string("Window: swap interval not set: ") + SDL_GetError());
    return false;
}

int Window::RefreshRate() const
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(mWindow));
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
        return 0;
    return mode.refresh_rate;
}

bool Window::SetTitle(const std::string& aTitle)
{
    SDL_SetWindowTitle(static_cast<SDL_Window*>(mWindow), aTitle.c_str());
    return true;
}

void Window::Refresh()
{
    auto* window = static_cast<SDL_Window*>(mWindow);
    int logicalWidth = 0, logicalHeight = 0;
    SDL_GetWindowSize(window, &logicalWidth, &logicalHeight);
    SDL_GL_GetDrawableSize(window, &mWidth, &mHeight);
    float dpi = 96.0f;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, &hdpi, &vdpi) == 0 && ddpi > 0)
        dpi = ddpi;
    float scale = logicalWidth > 0 ? static_cast<float>(mWidth) / logicalWidth : 1.0f;
    Screen::Set(mWidth, mHeight, dpi, scale);
}

void Window::Present()
{
    if (gDisplayLost)
        return;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(mWindow));
}

unsigned Window::Id() const
{
    return SDL_GetWindowID(static_cast<SDL_Window*>(mWindow));
}

} // namespace vel

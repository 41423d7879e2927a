#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

namespace vel
{

namespace
{

Window* gCurrent = nullptr;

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
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    SDL_DestroyWindow(static_cast<SDL_Window*>(mWindow));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window* Window::Current()
{
    return gCurrent;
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
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(mWindow));
}

unsigned Window::Id() const
{
    return SDL_GetWindowID(static_cast<SDL_Window*>(mWindow));
}

} // namespace vel

#pragma once

#include <memory>
#include <string>

namespace vel
{

struct WindowSettings
{
    std::string title = "Velocitra";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    // Not shown; tests draw into it through the offscreen video driver.
    bool hidden = false;
};

// The SDL window with its OpenGL ES 3.0 context (GLSL ES 3.00), high-DPI aware,
// landscape. One at a time; it keeps Screen current.
class Window
{
public:
    // Null (with one log line) when SDL has no video or no GL ES 3.0 context.
    static std::unique_ptr<Window> Create(const WindowSettings& aSettings);
    ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool SetVsync(bool aOn);
    // The refresh rate of the window's display in Hz; 0 when the display does not say.
    int RefreshRate() const;
    bool SetTitle(const std::string& aTitle);
    // Rereads the drawable size (the event pump calls it when the window changes).
    void Refresh();
    void Present();
    // The SDL window id events carry.
    unsigned Id() const;

    // The one live window, or null.
    static Window* Current();

    // Runs aCalls, SDL calls that may reach the display (the event pump). When the display
    // goes away during them they are left at once, the game is asked to quit and false is
    // answered; from then on nothing reaches the display again (false at once).
    static bool CallDisplay(void (*aCalls)(void*), void* aData);
    // The display went away under the window: the game is quitting.
    static bool DisplayLost();

private:
    Window() = default;

    void* mWindow = nullptr;
    void* mContext = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

} // namespace vel

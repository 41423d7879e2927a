#pragma once

namespace vel
{

// Drains SDL's event queue into Input (keys, mouse as a touch, fingers, text, pause and
// resume, quit) and keeps the window's size current. Reads the accelerometer where the
// device has one.
class SdlEventPump
{
public:
    static void Pump();
    // Opens the first accelerometer, if any; false when there is none.
    static bool OpenAccelerometer();
    static void Close();
};

} // namespace vel

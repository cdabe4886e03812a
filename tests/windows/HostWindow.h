#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

// What the screen shows inside a window, read back row by row.
struct CapturedPixels
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB

    std::uint32_t rgbAt (int x, int y) const { return rgb[(size_t) y * (size_t) width + (size_t) x]; }
};

// A plain top-level Win32 window of the given client size, as a host makes one to hold a plug-in's
// editor, with a message pump and a way to read back what is on screen inside it.
class HostWindow
{
public:
    HostWindow (int clientWidth, int clientHeight);
    ~HostWindow();

    HWND getHandle() const { return window; }

    // Dispatches the thread's window messages for the given time.
    static void pumpMessages (int milliseconds);

    // Dispatches the thread's window messages until the condition holds; false if it still does
    // not once the time is up.
    static bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds);

    // The client area as the screen shows it.
    CapturedPixels captureClientArea() const;

    // The client size of the window the plug-in's editor made inside this one; 0 x 0 without one.
    SIZE pluginWindowSize() const;

private:
    HWND window = nullptr;
    int width, height;
};

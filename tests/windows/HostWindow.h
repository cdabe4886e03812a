#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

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

    // The client area's pixels as the screen shows them, 0x00RRGGBB, row by row.
    std::vector<std::uint32_t> captureClientArea() const;

private:
    HWND window = nullptr;
    int width, height;
};

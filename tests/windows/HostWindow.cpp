/*
 * Gives a plug-in editor a visible top-level Win32 window whose client area has the requested
 * size, dispatches its messages for bounded times and reads back what is on screen. The window
 * class is registered once per process. Messages are dispatched only inside pumpMessagesUntil, so
 * the editor repaints only while a test pumps. Captures copy from the screen at the window's
 * position, so anything covering the window is captured too.
 */
#include "HostWindow.h"

namespace
{
    const wchar_t* const className = L"TallowmereTestHostWindow";

    void registerClassOnce()
    {
        // The static lambda runs only once, so a failed registration is kept rather than retried.
        static const bool registered = []
        {
            WNDCLASSEXW windowClass {};
            windowClass.cbSize = sizeof (windowClass);
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW (nullptr);
            windowClass.hCursor = LoadCursor (nullptr, IDC_ARROW);
            windowClass.lpszClassName = className;
            return RegisterClassExW (&windowClass) != 0;
        }();

        (void) registered;
    }
}

HostWindow::HostWindow (int clientWidth, int clientHeight) : width (clientWidth), height (clientHeight)
{
    registerClassOnce();

    RECT bounds { 0, 0, clientWidth, clientHeight };
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // The rectangle grows by the frame and title bar, so the client area, not the whole window, is
    // width by height.
    AdjustWindowRect (&bounds, style, FALSE);

    window = CreateWindowExW (0, className, L"Tallowmere test host", style, 40, 40,
                              bounds.right - bounds.left, bounds.bottom - bounds.top,
                              nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
    ShowWindow (window, SW_SHOW);
    UpdateWindow (window);
}

HostWindow::~HostWindow()
{
    DestroyWindow (window);
    pumpMessages (50);
}

void HostWindow::pumpMessages (int milliseconds)
{
    pumpMessagesUntil ([] { return false; }, milliseconds);
}

bool HostWindow::pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = GetTickCount64() + (ULONGLONG) timeoutMilliseconds;

    while (! condition())
    {
        // The deadline is checked after the condition, so a condition that is already true returns
        // true even with a zero timeout.
        if (GetTickCount64() >= end)
            return false;

        MSG message;

        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        Sleep (5);
    }

    return true;
}

SIZE HostWindow::pluginWindowSize() const
{
    RECT bounds {};

    // The first child window is taken as the editor's. No child, or a failing GetClientRect, gives
    // a size of 0 by 0.
    if (auto* child = GetWindow (window, GW_CHILD); child == nullptr || ! GetClientRect (child, &bounds))
        return {};

    return { bounds.right - bounds.left, bounds.bottom - bounds.top };
}

CapturedPixels HostWindow::captureClientArea() const
{
    POINT origin { 0, 0 };
    ClientToScreen (window, &origin);

    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so row 0 is the top of the client area and
    // index y * width + x maps straight to a pixel.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    auto* bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    // GDI is flushed so the blit has finished before the bits are read.
    GdiFlush();

    CapturedPixels pixels { width, height, std::vector<std::uint32_t> ((size_t) width * (size_t) height) };
    const auto* source = static_cast<const std::uint32_t*> (bits);

    for (size_t i = 0; i < pixels.rgb.size(); ++i)
        pixels.rgb[i] = source[i] & 0x00ffffffu;

    SelectObject (memory, previous);
    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return pixels;
}

#pragma once

#include <sys/types.h>

// An X display for tests that open windows: the one in DISPLAY when there is one, otherwise a
// private Xvfb server that lives as long as this object, so the tests run the same in CI.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();

    VirtualDisplay (const VirtualDisplay&) = delete;
    VirtualDisplay& operator= (const VirtualDisplay&) = delete;

private:
    bool startServer (int number);
    void stopServer();

    pid_t server = -1;
};

#include "host/VirtualDisplay.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#if JUCE_LINUX
 #include <X11/Xlib.h>
#endif

// Hosting needs a message thread; the test runner's main thread plays that part, as a DAW's does.
int main (int argc, char** argv)
{
   #if JUCE_LINUX
    // A real host survives a stray X error from a plug-in window; so must this one.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
   #endif

    // Opened before JUCE connects to the X server, so that plug-in windows have a screen.
    const VirtualDisplay display;
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}

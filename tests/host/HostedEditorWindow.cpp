/*
 * Shows a hosted plug-in's editor in a window with a native title bar, runs the message loop for
 * it, and grabs what the X server shows of the plug-in's own child window. An X connection of its
 * own walks the window tree from the host window's native handle down to the deepest viewable
 * descendant, reads that window's size and copies its pixels into a JUCE image. The destructor
 * closes the window before the editor, then pumps the loop briefly before closing the X
 * connection.
 */
#include "host/HostedEditorWindow.h"

#include <gtest/gtest.h>

// Last: Xlib's macros (None, Bool, Status) would clash with the declarations above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
    // Best match so far: depth starts at -1, so the first viewable child always replaces it.
    struct Found
    {
        Window window = 0;
        int depth = -1;
    };

    // The deepest viewable window below `parent`: the host's windows hold the embedding
    // window, which holds the plug-in's.
    void findInnermost (Display* display, Window parent, int depth, Found& found)
    {
        Window root = 0, parentOfParent = 0;
        Window* children = nullptr;
        unsigned int count = 0;

        // A zero return means failure with no children list, so there is nothing to walk or free.
        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
            return;

        for (unsigned int index = 0; index < count; ++index)
        {
            XWindowAttributes attributes {};

            // Unmapped windows and their whole subtrees are skipped, and so is a window whose
            // attributes can't be read.
            if (XGetWindowAttributes (display, children[index], &attributes) != 0
                && attributes.map_state == IsViewable)
            {
                // Strictly greater, so among windows at the same depth the first one visited is
                // kept.
                if (depth + 1 > found.depth)
                    found = { children[index], depth + 1 };

                findInnermost (display, children[index], depth + 1, found);
            }
        }

        if (children != nullptr)
            XFree (children);
    }

    // Extracts one channel from an XImage pixel by shifting mask and pixel right until the mask's
    // lowest bit is set, then masking. For red mask 0xff0000 and pixel 0x123456, sixteen shifts
    // leave mask 0xff and give 0x12. A zero mask returns 0 before the loop, which would otherwise
    // never end.
    juce::uint8 channel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;

        while ((mask & 1) == 0)
        {
            mask >>= 1;
            pixel >>= 1;
        }

        // Only the low eight bits are kept.
        return static_cast<juce::uint8> (pixel & mask & 0xff);
    }
}

HostedEditorWindow::HostedEditorWindow (juce::AudioPluginInstance& instance)
    : hostEditor (instance.createEditorIfNeeded()),
      display (XOpenDisplay (nullptr))
{
    // Only reported: with no display, pluginWindow returns 0, so grabs stay invalid and waits on
    // them time out.
    if (display == nullptr)
        ADD_FAILURE() << "no X display to open the editor's window on";

    if (hostEditor == nullptr)
    {
        ADD_FAILURE() << "the plug-in made no editor";
        return;
    }

    // A button flag of 0 gives the window no title-bar buttons.
    window = std::make_unique<juce::DocumentWindow> ("Tallowmere", juce::Colours::black, 0);
    window->setUsingNativeTitleBar (true);
    // Not owned, since hostEditor owns the editor; true sizes the window to the editor's bounds.
    window->setContentNonOwned (hostEditor.get(), true);
    window->setTopLeftPosition (40, 40);
    window->setVisible (true);
}

HostedEditorWindow::~HostedEditorWindow()
{
    // As a DAW closes the window: the window goes, then the editor, while the plug-in lives on.
    window.reset();
    hostEditor.reset();
    // Dispatches for 100 ms with a condition that never holds, so messages queued by the closing
    // are handled before the X connection closes.
    runUntil ([] { return false; }, 100);

    if (display != nullptr)
        XCloseDisplay (display);
}

bool HostedEditorWindow::runUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    // The loop dispatches for at most 20 ms at a time, so the condition is checked roughly every
    // 20 ms until this deadline.
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMilliseconds);

    // Checked before any dispatch, so a condition that already holds returns true at once.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    return true;
}

unsigned long HostedEditorWindow::pluginWindow() const
{
    auto* peer = window != nullptr ? window->getPeer() : nullptr;

    if (display == nullptr || peer == nullptr)
        return 0;

    Found found;
    // The peer's native handle is the host window's X window id, at depth 0.
    findInnermost (display, reinterpret_cast<Window> (peer->getNativeHandle()), 0, found);
    // The host window is depth 0 and the embedding window depth 1, so the plug-in's window is at 2
    // or deeper; anything shallower means it isn't shown yet.
    return found.depth >= 2 ? found.window : 0;
}

juce::Rectangle<int> HostedEditorWindow::pluginWindowSize() const
{
    XWindowAttributes attributes {};

    // Width and height only: the position stays 0, 0, the form the tests compare against.
    if (const auto plugin = pluginWindow(); plugin == 0 || XGetWindowAttributes (display, plugin, &attributes) == 0)
        return {};

    return { attributes.width, attributes.height };
}

juce::Image HostedEditorWindow::grabPluginWindow() const
{
    const auto plugin = pluginWindow();
    const auto size = pluginWindowSize();

    if (plugin == 0 || size.isEmpty())
        return {};

    // ZPixmap with AllPlanes gives whole pixel values, whose layout the image's colour masks
    // describe.
    auto* pixels = XGetImage (display, plugin, 0, 0, static_cast<unsigned int> (size.getWidth()),
                              static_cast<unsigned int> (size.getHeight()), AllPlanes, ZPixmap);

    if (pixels == nullptr)
        return {};

    // Left uncleared, since every pixel is written below.
    juce::Image image (juce::Image::RGB, size.getWidth(), size.getHeight(), false);

    for (int y = 0; y < size.getHeight(); ++y)
        for (int x = 0; x < size.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (pixels, x, y);
            image.setPixelAt (x, y, juce::Colour (channel (pixel, pixels->red_mask),
                                                  channel (pixel, pixels->green_mask),
                                                  channel (pixel, pixels->blue_mask)));
        }

    // The X image is freed once its pixels have been copied into the JUCE image.
    XDestroyImage (pixels);
    return image;
}

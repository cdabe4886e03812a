#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Windows plug-ins are also run under Wine on Linux, where JUCE's Direct2D window drawing shows
// only black (Wine stubs out the Direct2D composition it relies on). Under Wine this switches the
// window that holds the editor to JUCE's software renderer whenever the editor gets a window;
// on real Windows and on other systems it does nothing (and outside Windows it compiles to
// nothing).
#if JUCE_WINDOWS
class WineRenderingFallback : private juce::ComponentMovementWatcher
{
public:
    explicit WineRenderingFallback (juce::Component& editor);

private:
    static bool isRunningUnderWine();

    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;

    void componentPeerChanged() override;
    void componentMovedOrResized (bool, bool) override {}
    void componentVisibilityChanged() override {}
};
#else
class WineRenderingFallback
{
public:
    explicit WineRenderingFallback (juce::Component&) {}
};
#endif

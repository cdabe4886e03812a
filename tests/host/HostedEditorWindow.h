#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

struct _XDisplay;

// A hosted plug-in's editor in a window of its own on the X display, as a DAW shows it. The
// plug-in draws into an X window of its own inside the host's, which only the X server can
// show: its pixels are read back from the server.
class HostedEditorWindow
{
public:
    explicit HostedEditorWindow (juce::AudioPluginInstance& instance);
    ~HostedEditorWindow();

    juce::AudioProcessorEditor& editor() const { return *hostEditor; }

    // Runs the host's message loop, which also carries the plug-in's events, until the
    // condition holds or the time is up.
    static bool runUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 10000);

    // The plug-in's own window: the innermost one shown inside the host's window.
    unsigned long pluginWindow() const;
    juce::Rectangle<int> pluginWindowSize() const;

    // What the X server shows of the plug-in's window; invalid while it is not shown.
    juce::Image grabPluginWindow() const;

private:
    std::unique_ptr<juce::AudioProcessorEditor> hostEditor;
    std::unique_ptr<juce::DocumentWindow> window;
    _XDisplay* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (HostedEditorWindow)
};

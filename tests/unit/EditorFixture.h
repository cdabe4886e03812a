#pragma once

#include "editor/TallowmereAudioProcessorEditor.h"
#include "processor/TallowmereAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

// A processor with its editor opened the way a plug-in client opens it, off screen.
class EditorFixture : public ::testing::Test
{
protected:
    void openEditor();

    void setPlainValue (const juce::String& parameterId, float value);
    float plainValue (const juce::String& parameterId);

    // Delivers what the controls queued for later, as the message loop of a host would.
    static void dispatchPendingMessages();

    juce::Image snapshot();

    TallowmereAudioProcessor processor;
    std::unique_ptr<TallowmereAudioProcessorEditor> editor;
};

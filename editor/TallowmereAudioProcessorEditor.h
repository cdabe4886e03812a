#pragma once

#include "editor/DropdownLookAndFeel.h"
#include "editor/WineRenderingFallback.h"
#include "processor/TallowmereAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The plug-in's fixed 800 x 400 window: the selected console model's skin behind a channel
// drop-down and six knobs. It keeps no value of its own; the attachments keep every control
// and its parameter in step in both directions.
class TallowmereAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    TallowmereAudioProcessorEditor (TallowmereAudioProcessor& owner,
                                    juce::AudioProcessorValueTreeState& valueTreeState);
    ~TallowmereAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    // Declared before channelBox, which refers to it until the box is gone. Every attachment
    // follows the control it binds, so it is destroyed first. Public for the tests.
    DropdownLookAndFeel dropdownLookAndFeel;
    juce::ComboBox channelBox;
    std::unique_ptr<ComboBoxAttachment> channelAttachment;

    juce::Slider driveSlider;
    juce::Slider typeSlider;
    juce::Slider noiseSlider;
    juce::Slider outputSlider;
    juce::Slider oversampleSlider;
    juce::Slider mixSlider;

    std::unique_ptr<SliderAttachment> driveAttachment;
    std::unique_ptr<SliderAttachment> typeAttachment;
    std::unique_ptr<SliderAttachment> noiseAttachment;
    std::unique_ptr<SliderAttachment> outputAttachment;
    std::unique_ptr<SliderAttachment> oversampleAttachment;
    std::unique_ptr<SliderAttachment> mixAttachment;

private:
    void initializeControls();

    juce::AudioProcessorValueTreeState& valueTreeState;
    WineRenderingFallback wineRenderingFallback { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TallowmereAudioProcessorEditor)
};

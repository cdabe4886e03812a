#include "editor/TallowmereAudioProcessorEditor.h"

#include "processor/ParameterIds.h"

#include <BinaryData.h>

namespace
{
    struct Skin
    {
        const char* data;
        int size;
    };

    // One skin per console model, in the order of the "type" values. Only values that truncate
    // to 0..4 name a model; anything else, a value without an integer form included, shows the
    // first skin (casting such a value to int would be undefined).
    Skin skinForType (float type)
    {
        const Skin skins[] = {
            { BinaryData::Tallowmere_Skin_S_png, BinaryData::Tallowmere_Skin_S_pngSize },
            { BinaryData::Tallowmere_Skin_N_png, BinaryData::Tallowmere_Skin_N_pngSize },
            { BinaryData::Tallowmere_Skin_A_png, BinaryData::Tallowmere_Skin_A_pngSize },
            { BinaryData::Tallowmere_Skin_W_png, BinaryData::Tallowmere_Skin_W_pngSize },
            { BinaryData::Tallowmere_Skin_T_png, BinaryData::Tallowmere_Skin_T_pngSize },
        };

        const auto index = type > -1.0f && type < 5.0f ? static_cast<int> (type) : 0;
        return skins[index];
    }
}

TallowmereAudioProcessorEditor::TallowmereAudioProcessorEditor (TallowmereAudioProcessor& owner,
                                                                juce::AudioProcessorValueTreeState& state)
    : AudioProcessorEditor (owner),
      valueTreeState (state)
{
    initializeControls();

    // The knobs draw with the shared default look: only their white thumb dot shows, over the
    // disc painted in the skin.
    auto& defaultLook = getLookAndFeel();
    defaultLook.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    defaultLook.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentWhite);
    defaultLook.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentWhite);

    setSize (800, 400);
}

TallowmereAudioProcessorEditor::~TallowmereAudioProcessorEditor()
{
}

void TallowmereAudioProcessorEditor::initializeControls()
{
    channelBox.addItemList (valueTreeState.getParameter (channelId)->getAllValueStrings(), 1);
    channelBox.setLookAndFeel (&dropdownLookAndFeel);
    addAndMakeVisible (channelBox);
    channelBox.setJustificationType (juce::Justification::centred);
    channelBox.setSelectedItemIndex (static_cast<int> (valueTreeState.getRawParameterValue (channelId)->load()),
                                     juce::sendNotificationAsync);
    channelAttachment = std::make_unique<ComboBoxAttachment> (valueTreeState, channelId, channelBox);

    const struct
    {
        juce::Slider& slider;
        std::unique_ptr<SliderAttachment>& attachment;
        const juce::String& parameterId;
        const char* suffix;
    } knobs[] = {
        { driveSlider, driveAttachment, driveId, " dB" },
        { typeSlider, typeAttachment, typeId, nullptr },
        { noiseSlider, noiseAttachment, noiseId, " %" },
        { outputSlider, outputAttachment, outputId, " dB" },
        { oversampleSlider, oversampleAttachment, oversampleId, nullptr },
        { mixSlider, mixAttachment, mixId, " %" },
    };

    for (const auto& knob : knobs)
    {
        knob.slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        knob.slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false,
                                     knob.slider.getTextBoxWidth(), knob.slider.getTextBoxHeight());

        if (knob.suffix != nullptr)
            knob.slider.setTextValueSuffix (knob.suffix);

        knob.slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentWhite);
        addAndMakeVisible (knob.slider);
        knob.attachment = std::make_unique<SliderAttachment> (valueTreeState, knob.parameterId, knob.slider);
    }

    // Set after the attachment's first update, so only later changes repaint: a new type
    // means a new skin behind every control.
    typeSlider.onValueChange = [this] { repaint(); };
}

void TallowmereAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto skin = skinForType (valueTreeState.getRawParameterValue (typeId)->load());
    const auto image = juce::ImageCache::getFromMemory (skin.data, skin.size);

    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void TallowmereAudioProcessorEditor::resized()
{
    channelBox.setBounds (321, 92, 160, 54);
    driveSlider.setBounds (52, 62, 170, 170);
    typeSlider.setBounds (45, 271, 80, 80);
    noiseSlider.setBounds (149, 271, 80, 80);
    outputSlider.setBounds (578, 62, 170, 170);
    oversampleSlider.setBounds (572, 271, 80, 80);
    mixSlider.setBounds (675, 271, 80, 80);
}

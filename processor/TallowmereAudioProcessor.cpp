#include "processor/TallowmereAudioProcessor.h"

#include "processor/NameListText.h"
#include "processor/ParameterIds.h"

namespace
{
    juce::StringArray makeChannelChoices()
    {
        juce::StringArray choices;

        for (int pair = 0; pair < 36; ++pair)
            choices.add (juce::String (2 * pair + 1) + " | " + juce::String (2 * pair + 2));

        // Saved projects and host automation lanes know this choice with its trailing blank.
        choices.set (9, "19 | 20 ");
        return choices;
    }

    constexpr int parameterVersion = 1;
}

TallowmereAudioProcessor::TallowmereAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, juce::Identifier ("PARAMETERS"), createParameterLayout()),
      typeNames ({ "S", "N", "A", "W", "T" }),
      oversampleNames ({ "OFF", "2x", "4x", "8x", "16x" }),
      oversampleOrders ({ 0, 1, 2, 3, 4 })
{
    for (auto* id : { &channelId, &driveId, &typeId, &noiseId, &outputId, &oversampleId, &mixId })
        parameters.addParameterListener (*id, this);
}

TallowmereAudioProcessor::~TallowmereAudioProcessor()
{
    for (auto* id : { &channelId, &driveId, &typeId, &noiseId, &outputId, &oversampleId, &mixId })
        parameters.removeParameterListener (*id, this);
}

juce::AudioProcessorValueTreeState::ParameterLayout TallowmereAudioProcessor::createParameterLayout()
{
    const auto channelChoices = makeChannelChoices();

    const auto linearRange = [] (float start, float end, float interval)
    {
        return juce::NormalisableRange<float> (start, end, interval, 1.0f);
    };

    // The text functions read this processor's name lists at call time; the lists are filled
    // after the parameter state is built, before anyone can ask for a text.
    const auto indexAttributes = [this] (const juce::StringArray TallowmereAudioProcessor::* names)
    {
        return juce::AudioParameterFloatAttributes()
            .withLabel ({})
            .withCategory (juce::AudioProcessorParameter::genericParameter)
            .withStringFromValueFunction ([this, names] (float value, int)
                                          { return NameListText::valueToText (this->*names, value); })
            .withValueFromStringFunction ([this, names] (const juce::String& text)
                                          { return NameListText::textToValue (this->*names, text); });
    };

    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID (channelId, parameterVersion),
                                                              channelName, channelChoices, 0),
                std::make_unique<juce::AudioParameterFloat> (juce::ParameterID (driveId, parameterVersion),
                                                             driveName, linearRange (0.0f, 12.0f, 0.01f), 0.0f),
                std::make_unique<juce::AudioParameterFloat> (juce::ParameterID (typeId, parameterVersion),
                                                             typeName, linearRange (0.0f, 4.0f, 1.0f), 0.0f,
                                                             indexAttributes (&TallowmereAudioProcessor::typeNames)),
                std::make_unique<juce::AudioParameterFloat> (juce::ParameterID (noiseId, parameterVersion),
                                                             noiseName, linearRange (0.0f, 100.0f, 0.01f), 0.0f),
                std::make_unique<juce::AudioParameterFloat> (juce::ParameterID (outputId, parameterVersion),
                                                             outputName, linearRange (-36.0f, 0.0f, 0.01f), 0.0f),
                std::make_unique<juce::AudioParameterFloat> (juce::ParameterID (oversampleId, parameterVersion),
                                                             oversampleName, linearRange (0.0f, 4.0f, 1.0f), 0.0f,
                                                             indexAttributes (&TallowmereAudioProcessor::oversampleNames)),
                std::make_unique<juce::AudioParameterFloat> (juce::ParameterID (mixId, parameterVersion),
                                                             mixName, linearRange (0.0f, 100.0f, 0.01f), 100.0f));
    return layout;
}

const juce::String TallowmereAudioProcessor::getName() const
{
    return "Tallowmere";
}

void TallowmereAudioProcessor::prepareToPlay (double, int)
{
    updateParameters();
}

void TallowmereAudioProcessor::releaseResources()
{
}

void TallowmereAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
}

void TallowmereAudioProcessor::parameterChanged (const juce::String&, float)
{
    updateParameters();
}

void TallowmereAudioProcessor::updateParameters()
{
}

double TallowmereAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TallowmereAudioProcessor::acceptsMidi() const { return false; }
bool TallowmereAudioProcessor::producesMidi() const { return false; }
bool TallowmereAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TallowmereAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool TallowmereAudioProcessor::hasEditor() const { return true; }

int TallowmereAudioProcessor::getNumPrograms() { return 1; }
int TallowmereAudioProcessor::getCurrentProgram() { return 0; }
void TallowmereAudioProcessor::setCurrentProgram (int) {}
const juce::String TallowmereAudioProcessor::getProgramName (int) { return {}; }
void TallowmereAudioProcessor::changeProgramName (int, const juce::String&) {}

void TallowmereAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();
    const auto xml = state.createXml();
    copyXmlToBinary (*xml, destData);
}

void TallowmereAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml != nullptr && xml->hasTagName (parameters.state.getType()))
        parameters.replaceState (juce::ValueTree::fromXml (*xml));
}

bool TallowmereAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TallowmereAudioProcessor();
}

#include "processor/TallowmereAudioProcessor.h"

#include "editor/TallowmereAudioProcessorEditor.h"
#include "processor/NameListText.h"
#include "processor/ParameterIds.h"
#include "processor/RestoredStateValues.h"
#include "processor/SaturationCurve.h"
#include "processor/SavedBlockReader.h"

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

    bool allSamplesFinite (const juce::dsp::AudioBlock<float>& block)
    {
        bool finite = true;

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            const auto* samples = block.getChannelPointer (channel);

            for (size_t i = 0; i < block.getNumSamples(); ++i)
                finite &= std::isfinite (samples[i]);
        }

        return finite;
    }
}

TallowmereAudioProcessor::TallowmereAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, juce::Identifier ("PARAMETERS"), createParameterLayout()),
      typeNames ({ "S", "N", "A", "W", "T" }),
      oversampleNames ({ "OFF", "2x", "4x", "8x", "16x" }),
      oversampleOrders ({ 0, 1, 2, 3, 4 }),
      channelValue (parameters.getRawParameterValue (channelId)),
      driveValue (parameters.getRawParameterValue (driveId)),
      typeValue (parameters.getRawParameterValue (typeId)),
      noiseValue (parameters.getRawParameterValue (noiseId)),
      outputValue (parameters.getRawParameterValue (outputId)),
      oversampleValue (parameters.getRawParameterValue (oversampleId)),
      mixValue (parameters.getRawParameterValue (mixId))
{
    for (auto* id : parameterIdsInOrder)
        parameters.addParameterListener (*id, this);
}

TallowmereAudioProcessor::~TallowmereAudioProcessor()
{
    for (auto* id : parameterIdsInOrder)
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

void TallowmereAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A host that announces no samples per block still gets working buffers; longer blocks are
    // cut to this size by processBlock.
    const auto maximumBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);
    const auto channels = getTotalNumOutputChannels();

    consoleModel.prepare ({ sampleRate, static_cast<juce::uint32> (maximumBlockSize), static_cast<juce::uint32> (channels) });

    for (size_t order = 1; order <= oversamplers.size(); ++order)
    {
        auto& oversampler = oversamplers[order - 1];
        oversampler = std::make_unique<juce::dsp::Oversampling<float>> (static_cast<size_t> (channels), order,
                                                                        juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
                                                                        true, false);
        oversampler->initProcessing (static_cast<size_t> (maximumBlockSize));
    }

    dryCopy.setSize (channels, maximumBlockSize);
    wetCopy.setSize (channels, maximumBlockSize);
    preparedChannels = channels;
    preparedBlockSize = maximumBlockSize;

    parametersChanged.store (false);
    updateParameters();
}

void TallowmereAudioProcessor::releaseResources()
{
}

void TallowmereAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Blocks that no client should send: before the first prepareToPlay, or wider than prepared.
    // Passing them through untouched is safer than running filters sized for something else.
    if (preparedBlockSize == 0 || buffer.getNumChannels() > preparedChannels)
        return;

    if (parametersChanged.exchange (false))
        updateParameters();

    for (auto channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    const auto numSamples = buffer.getNumSamples();

    if (numSamples <= preparedBlockSize)
    {
        processPreparedBlock (buffer);
        return;
    }

    // A block longer than prepared runs as consecutive pieces that the oversamplers can take.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        juce::AudioBuffer<float> piece (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        juce::jmin (preparedBlockSize, numSamples - start));
        processPreparedBlock (piece);
    }
}

void TallowmereAudioProcessor::processPreparedBlock (juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumSamples() == 0)
    {
        advanceEmptyBlock();
        return;
    }

    dryCopy.makeCopyOf (buffer, true);
    wetCopy.makeCopyOf (buffer, true);

    wetCopy.applyGain (juce::Decibels::decibelsToGain (consoleModel.driveSmoothed.getNextValue()));

    juce::dsp::AudioBlock<float> wetBlock (wetCopy);
    consoleModel.process (juce::dsp::ProcessContextReplacing<float> (wetBlock));

    // Checked before the saturation, whose tanh would turn an infinity into a finite sample
    // while the filters behind it already hold NaN.
    const auto wetPathFinite = allSamplesFinite (wetBlock);

    saturateAtSelectedRate (wetBlock);
    addConsoleNoise();
    mixInto (buffer);

    buffer.applyGain (juce::Decibels::decibelsToGain (consoleModel.outputSmoothed.getNextValue()));

    // One non-finite sample from the host would otherwise leave every filter producing NaN for good.
    if (! wetPathFinite)
        resetFilterStates();
}

void TallowmereAudioProcessor::advanceEmptyBlock()
{
    // Hosts send blocks without samples to hand over parameter changes. Such a block has no
    // channel data to touch, but it moves the per-block values on exactly as any other block:
    // drive, the model's channel and type steps, and output. Nothing per sample is drawn.
    consoleModel.driveSmoothed.getNextValue();

    juce::dsp::AudioBlock<float> noSamples (static_cast<float* const*> (nullptr), 0, 0);
    consoleModel.process (juce::dsp::ProcessContextReplacing<float> (noSamples));

    consoleModel.outputSmoothed.getNextValue();
}

void TallowmereAudioProcessor::saturateAtSelectedRate (juce::dsp::AudioBlock<float>& wetBlock)
{
    const auto choice = juce::jlimit (0, static_cast<int> (oversampleOrders.size()) - 1,
                                      static_cast<int> (oversampleValue->load()));
    const auto order = oversampleOrders[static_cast<size_t> (choice)];

    if (order <= 0)
    {
        saturate (juce::dsp::ProcessContextReplacing<float> (wetBlock));
        return;
    }

    auto& oversampler = *oversamplers[static_cast<size_t> (order - 1)];
    auto oversampled = oversampler.processSamplesUp (wetBlock).getSubsetChannelBlock (0, wetBlock.getNumChannels());
    saturate (juce::dsp::ProcessContextReplacing<float> (oversampled));
    oversampler.processSamplesDown (wetBlock);
}

void TallowmereAudioProcessor::addConsoleNoise()
{
    const auto channels = juce::jmin (getTotalNumInputChannels(), wetCopy.getNumChannels());
    const auto numSamples = wetCopy.getNumSamples();
    auto& amount = consoleModel.noiseSmoothed;

    for (int channel = 0; channel < channels; ++channel)
    {
        auto* samples = wetCopy.getWritePointer (channel);
        int i = 0;

        for (; i < numSamples && amount.isSmoothing(); ++i)
        {
            const auto noise = noiseGenerator.getNextSample();
            samples[i] = samples[i] + (0.01f * noise) * (amount.getNextValue() / 100.0f);
        }

        // A settled amount gives its target at every step, so its share is worked out once.
        const auto share = amount.getTargetValue() / 100.0f;

        for (; i < numSamples; ++i)
            samples[i] = samples[i] + (0.01f * noiseGenerator.getNextSample()) * share;
    }
}

void TallowmereAudioProcessor::mixInto (juce::AudioBuffer<float>& buffer)
{
    auto lastMixValue = mixValue->load (std::memory_order_relaxed);
    auto mix = lastMixValue / 100.0f;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* dry = dryCopy.getReadPointer (channel);
        const auto* wet = wetCopy.getReadPointer (channel);
        auto* out = buffer.getWritePointer (channel);

        // "mix" is not smoothed: a change made meanwhile on another thread applies from the next
        // sample. Its share is only worked out anew when the value has moved.
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (const auto mixValueNow = mixValue->load (std::memory_order_relaxed); ! juce::exactlyEqual (mixValueNow, lastMixValue))
            {
                lastMixValue = mixValueNow;
                mix = mixValueNow / 100.0f;
            }

            out[i] = (1.0f - mix) * dry[i] + mix * wet[i];
        }
    }
}

void TallowmereAudioProcessor::resetFilterStates()
{
    // Only the filter states: the smoothed values and coefficients are fine and must keep their ramps.
    for (auto* filters : { consoleModel.highPass.data(), consoleModel.highShelf.data() })
        for (int side = 0; side < ConsoleChannelModel::numSides; ++side)
            filters[side].reset();

    for (auto& filter : consoleModel.peakBands)
        filter.reset();

    for (auto& oversampler : oversamplers)
        oversampler->reset();
}

void TallowmereAudioProcessor::saturate (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto gain = SaturationCurve::outputGain();
    auto& type = consoleModel.typeSmoothed;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        const auto numSamples = block.getNumSamples();
        size_t i = 0;

        for (; i < numSamples && type.isSmoothing(); ++i)
            samples[i] = gain * std::tanh (SaturationCurve::preShape (samples[i], static_cast<int> (type.getNextValue())));

        // Once the ramp has ended every sample sees the target: one loop per curve saves the
        // per-sample dispatch, and skipping the steps changes nothing since a settled value stays put.
        if (i < numSamples)
            SaturationCurve::applySettled (samples + i, numSamples - i, static_cast<int> (type.getTargetValue()), gain);
    }
}

void TallowmereAudioProcessor::parameterChanged (const juce::String&, float)
{
    parametersChanged.store (true);
}

void TallowmereAudioProcessor::updateParameters()
{
    consoleModel.channelSmoothed.setTargetValue (channelValue->load());
    consoleModel.driveSmoothed.setTargetValue (driveValue->load());
    consoleModel.typeSmoothed.setTargetValue (typeValue->load());
    consoleModel.noiseSmoothed.setTargetValue (noiseValue->load());
    consoleModel.outputSmoothed.setTargetValue (outputValue->load());
}

double TallowmereAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TallowmereAudioProcessor::acceptsMidi() const { return false; }
bool TallowmereAudioProcessor::producesMidi() const { return false; }
bool TallowmereAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TallowmereAudioProcessor::createEditor()
{
    return new TallowmereAudioProcessorEditor (*this, parameters);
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
    const auto xml = SavedBlockReader::readDocument (data, sizeInBytes);

    // Hosts and older projects may have written the root tag in another letter case; JUCE's own
    // case-blind tag test asserts on such a match, so the names are compared here.
    if (xml != nullptr && xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
    {
        auto newState = juce::ValueTree::fromXml (*xml);
        RestoredStateValues::prepare (newState, parameters);

        if (SavedBlockReader::readsBackOnceSaved (newState))
            parameters.replaceState (newState);
    }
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

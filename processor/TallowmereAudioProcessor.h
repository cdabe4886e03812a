#pragma once

#include "processor/ConsoleChannelModel.h"
#include "processor/NoiseGenerator.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>

class TallowmereAudioProcessor : public juce::AudioProcessor,
                                 private juce::AudioProcessorValueTreeState::Listener
{
public:
    TallowmereAudioProcessor();
    ~TallowmereAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // The console's nonlinearity, applied in place to every sample of every channel of the block.
    void saturate (const juce::dsp::ProcessContextReplacing<float>& context);

    juce::AudioProcessorValueTreeState parameters;
    ConsoleChannelModel consoleModel;
    NoiseGenerator noiseGenerator;

    juce::StringArray typeNames;
    juce::StringArray oversampleNames;
    std::array<int, 5> oversampleOrders;
    std::array<std::unique_ptr<juce::dsp::Oversampling<float>>, 4> oversamplers;

private:
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void updateParameters();

    void processPreparedBlock (juce::AudioBuffer<float>& buffer);
    void advanceEmptyBlock();
    void saturateAtSelectedRate (juce::dsp::AudioBlock<float>& wetBlock);
    void addConsoleNoise();
    void mixInto (juce::AudioBuffer<float>& buffer);
    void resetFilterStates();

    // Looked up once: the audio thread reads them without searching the parameter state.
    std::atomic<float>* const channelValue;
    std::atomic<float>* const driveValue;
    std::atomic<float>* const typeValue;
    std::atomic<float>* const noiseValue;
    std::atomic<float>* const outputValue;
    std::atomic<float>* const oversampleValue;
    std::atomic<float>* const mixValue;

    // A parameter may change on any thread while the audio thread advances the smoothed values,
    // so changes only raise this flag and the audio thread retargets at the start of its next block.
    std::atomic<bool> parametersChanged { false };

    // Sized by prepareToPlay, so that processBlock copies the host's block without allocating.
    juce::AudioBuffer<float> dryCopy;
    juce::AudioBuffer<float> wetCopy;
    int preparedChannels = 0;
    int preparedBlockSize = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TallowmereAudioProcessor)
};

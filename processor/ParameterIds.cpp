#include "processor/ParameterIds.h"

// Defined in one translation unit so they are built in this order when the library loads.
const juce::String channelId ("channel");
const juce::String channelName ("Channel");
const juce::String driveId ("drive");
const juce::String driveName ("Drive");
const juce::String typeId ("type");
const juce::String typeName ("Type");
const juce::String noiseId ("noise");
const juce::String noiseName ("Noise");
const juce::String outputId ("output");
const juce::String outputName ("Output");
const juce::String oversampleId ("oversample");
const juce::String oversampleName ("Oversample");
const juce::String mixId ("mix");
const juce::String mixName ("Mix");

const std::array<const juce::String*, 7> parameterIdsInOrder { &channelId, &driveId, &typeId, &noiseId,
                                                               &outputId, &oversampleId, &mixId };

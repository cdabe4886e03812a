#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Identifiers and display names of the seven parameters. The identifiers are what hosts,
// saved projects and the editor bind to: never rename them.
extern const juce::String channelId;
extern const juce::String channelName;
extern const juce::String driveId;
extern const juce::String driveName;
extern const juce::String typeId;
extern const juce::String typeName;
extern const juce::String noiseId;
extern const juce::String noiseName;
extern const juce::String outputId;
extern const juce::String outputName;
extern const juce::String oversampleId;
extern const juce::String oversampleName;
extern const juce::String mixId;
extern const juce::String mixName;

// The seven identifiers in the order hosts list the parameters.
extern const std::array<const juce::String*, 7> parameterIdsInOrder;

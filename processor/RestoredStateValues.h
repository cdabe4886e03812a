#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Prepares a tree read from a saved block before it replaces the parameter state, so that
// restoring can never leave a parameter somewhere it should not be.
//
// A saved document may come from a damaged project or an older build and carry any text as a
// value. JUCE clamps finite values into a parameter's range but lets NaN through, which would
// leave the parameter, and every block computed from it, at NaN; a value that JUCE clamped would
// also stay in the tree and be saved again. And for a parameter that the document does not name,
// JUCE appends an element without a value, which resets that parameter to its default, while a
// project that lacks a parameter (one saved before it existed, say) must leave it as it is.
namespace RestoredStateValues
{
    // An attribute given twice keeps only its first occurrence, the one JUCE reads. Every child
    // that names a parameter by its "id" (JUCE binds any child, whatever its type) gets a "value"
    // inside that parameter's range: a number beyond either end becomes that end, and a value
    // that is not a number (NaN, or a number with an exponent too long for JUCE to read) becomes
    // the parameter's current value. A child without a "value" keeps its meaning (the default).
    // Each parameter that no child names gets an element of its own after the others, holding
    // its current value. Nothing else in the tree changes.
    void prepare (juce::ValueTree& newState, juce::AudioProcessorValueTreeState& parameters);
}

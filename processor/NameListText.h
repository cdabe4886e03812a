#pragma once

#include <juce_core/juce_core.h>

// Conversions between a "type" or "oversample" value and its name. The value is truncated
// toward zero, never rounded; a value with no integer index gives an empty text, and a
// text that names nothing gives 0.
namespace NameListText
{
    juce::String valueToText (const juce::StringArray& names, float value);
    float textToValue (const juce::StringArray& names, const juce::String& text);
}

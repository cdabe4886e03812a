#include "processor/NameListText.h"

#include <cmath>

namespace NameListText
{
    juce::String valueToText (const juce::StringArray& names, float value)
    {
        // A float outside the int range (or NaN) has no truncated index: converting it would be
        // undefined behaviour, so it counts as out of range like any other bad index.
        if (! std::isfinite (value) || value <= -2147483649.0f || value >= 2147483648.0f)
            return {};

        return names[static_cast<int> (value)];
    }

    float textToValue (const juce::StringArray& names, const juce::String& text)
    {
        for (int index = 0; index < names.size(); ++index)
            if (names[index] == text)
                return static_cast<float> (index);

        return 0.0f;
    }
}

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

// Whether every parameter of a processor holds a number inside its own range: what a restored
// state must always leave behind, whatever the block held.
namespace ParameterRanges
{
    inline bool valueFits (const juce::RangedAudioParameter& parameter, float value)
    {
        const auto& range = parameter.getNormalisableRange();
        return ! std::isnan (value) && range.start <= value && value <= range.end;
    }

    inline juce::String firstOutOfRange (juce::AudioProcessorValueTreeState& state)
    {
        for (auto* p : state.processor.getParameters())
        {
            if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p))
            {
                const auto raw = state.getRawParameterValue (parameter->paramID)->load();

                if (! valueFits (*parameter, raw) || ! valueFits (*parameter, parameter->convertFrom0to1 (parameter->getValue())))
                    return parameter->paramID + " = " + juce::String (raw);
            }
        }

        return {};
    }

    // The same for the values a saved block would restore.
    inline juce::String firstOutOfRangeIn (const juce::XmlElement& document, juce::AudioProcessorValueTreeState& state)
    {
        for (const auto* child : document.getChildIterator())
        {
            if (auto* parameter = state.getParameter (child->getStringAttribute ("id")))
            {
                if (child->hasAttribute ("value") && ! valueFits (*parameter, static_cast<float> (child->getDoubleAttribute ("value"))))
                    return parameter->paramID + " saved as " + child->getStringAttribute ("value");
            }
        }

        return {};
    }
}

/*
 * Cleans a restored parameter tree before it replaces the live state. Repeated attributes collapse
 * to their first occurrence, and each child whose id names a parameter gets its value clamped or
 * replaced. Every parameter left unnamed gets a new element holding its present value. prepare
 * walks the tree once with the per-child helpers, then walks the processor's parameters once to
 * fill the gaps.
 */
#include "processor/RestoredStateValues.h"

#include <cmath>
#include <limits>
#include <set>

namespace RestoredStateValues
{
    namespace
    {
        const juce::Identifier parameterType ("PARAM");
        const juce::Identifier idProperty ("id");
        const juce::Identifier valueProperty ("value");

        float currentValue (const juce::RangedAudioParameter& parameter)
        {
            // Denormalises JUCE's stored 0-to-1 value into the parameter's own units: drive at 0.5
            // gives 6.
            return parameter.convertFrom0to1 (parameter.getValue());
        }

        // XML may repeat an attribute: JUCE reads the first, but saves the last one again, so
        // a project would reopen with other values than those it was saved with.
        void keepFirstOfEachProperty (juce::ValueTree& child)
        {
            std::set<juce::String> names;

            for (int index = 0; index < child.getNumProperties(); ++index)
                names.insert (child.getPropertyName (index).toString());

            // Equal counts mean no name repeats, so the common case leaves the child untouched.
            if (names.size() == static_cast<size_t> (child.getNumProperties()))
                return;

            juce::NamedValueSet first;

            for (int index = 0; index < child.getNumProperties(); ++index)
                if (const auto name = child.getPropertyName (index); ! first.contains (name))
                    first.set (name, child.getProperty (name));

            // Rebuilt rather than edited in place, so each name keeps its first value in order of
            // first appearance.
            child.removeAllProperties (nullptr);

            for (const auto& property : first)
                child.setProperty (property.name, property.value, nullptr);
        }

        // JUCE's number reader adds up an exponent's digits in an int without a check, so ten or
        // more of them (after leading zeros) overflow it. No saved value has more than three;
        // wherever such an exponent stands in the text, the text does not count as a number.
        bool hasExponentTooLongToRead (const juce::var& value)
        {
            if (! value.isString())
                return false;

            for (const auto* character = value.toString().toRawUTF8(); *character != 0; ++character)
            {
                if (*character != 'e' && *character != 'E')
                    continue;

                const auto* digit = character + 1;
                digit += (*digit == '+' || *digit == '-') ? 1 : 0;

                // Leading zeros add nothing to the value and are skipped, so "1e0000000001" still
                // reads as a number.
                while (*digit == '0')
                    ++digit;

                int digits = 0;

                // The count stops at ten, so even a very long run costs bounded work;
                // "1e1234567890" is refused.
                while (*digit >= '0' && *digit <= '9' && digits < 10)
                {
                    ++digit;
                    ++digits;
                }

                if (digits == 10)
                    return true;
            }

            return false;
        }

        void limitToRange (juce::ValueTree& child, const juce::RangedAudioParameter& parameter)
        {
            if (! child.hasProperty (valueProperty))
                return;

            const auto& text = child.getProperty (valueProperty);
            // Such a string becomes NaN here and then takes the same path as any other non-number.
            const auto value = hasExponentTooLongToRead (text) ? std::numeric_limits<float>::quiet_NaN()
                                                                : static_cast<float> (text);
            const auto& range = parameter.getNormalisableRange();

            // NaN fails both range comparisons below, so it is tested first; drive "15" then
            // becomes 12 and "-3" becomes 0.
            if (std::isnan (value))
                child.setProperty (valueProperty, currentValue (parameter), nullptr);
            else if (value < range.start)
                child.setProperty (valueProperty, range.start, nullptr);
            else if (value > range.end)
                child.setProperty (valueProperty, range.end, nullptr);
        }
    }

    void prepare (juce::ValueTree& newState, juce::AudioProcessorValueTreeState& parameters)
    {
        juce::StringArray named;

        for (auto child : newState)
        {
            keepFirstOfEachProperty (child);
            const auto id = child.getProperty (idProperty).toString();

            // A child whose id matches no parameter is deduplicated but otherwise left alone and
            // names nothing.
            if (auto* parameter = parameters.getParameter (id))
            {
                limitToRange (child, *parameter);
                named.add (id);
            }
        }

        // Runs after the whole first pass, so a parameter named anywhere in the document, even
        // twice, is never appended.
        for (auto* p : parameters.processor.getParameters())
        {
            if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p); parameter != nullptr && ! named.contains (parameter->paramID))
            {
                newState.appendChild (juce::ValueTree (parameterType, { { idProperty, parameter->paramID },
                                                                        { valueProperty, currentValue (*parameter) } }),
                                      nullptr);
            }
        }
    }
}

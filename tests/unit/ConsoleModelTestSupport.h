#pragma once

#include "processor/ConsoleChannelModel.h"

#include <array>
#include <cstring>

// Small steps that the console model's tests share.
namespace ConsoleModelTestSupport
{
    inline void prepareAt (ConsoleChannelModel& model, double sampleRate)
    {
        model.prepare ({ sampleRate, 512, 2 });
    }

    // Puts both indices where the designs read them, with no ramp left to run.
    inline void holdPairAndType (ConsoleChannelModel& model, int pair, int type)
    {
        model.channelSmoothed.setCurrentAndTargetValue (static_cast<float> (pair));
        model.typeSmoothed.setCurrentAndTargetValue (static_cast<float> (type));
    }

    inline void processBuffer (ConsoleChannelModel& model, juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        model.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    // The seven filters of one side in processing order.
    inline std::array<const juce::dsp::IIR::Filter<float>*, 7> stagesOfSide (const ConsoleChannelModel& model, int side)
    {
        const auto s = static_cast<size_t> (side);
        return { &model.highPass[s], &model.highShelf[s],
                 &model.peakBands[s], &model.peakBands[2 + s], &model.peakBands[4 + s],
                 &model.peakBands[6 + s], &model.peakBands[8 + s] };
    }

    inline bool haveSameBits (const juce::Array<float>& a, const juce::Array<float>& b)
    {
        return a.size() == b.size()
            && std::memcmp (a.begin(), b.begin(), static_cast<size_t> (a.size()) * sizeof (float)) == 0;
    }
}

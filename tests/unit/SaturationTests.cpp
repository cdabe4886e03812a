/*
 * Tests processor.saturate directly on small buffers. The console type is set through
 * consoleModel.typeSmoothed. Each input is pre-shaped by a curve that depends on type and sign,
 * then passed through tanh and scaled by outputGain. Expected values use
 * SignalPathFixture::runtimeTanh so they round as the code under test does, and signbit checks
 * catch a lost negative zero. Large inputs show that the ceiling is outputGain itself, and a ramp
 * test shows saturate stepping the smoothed type once per sample.
 */
#include "processor/ParameterIds.h"
#include "unit/SignalPathFixture.h"

#include <cmath>

namespace
{
    // 10 to the power 0.125, which is +2.5 dB since 20 × 0.125 = 2.5.
    constexpr float outputGain = 1.3335215f;

    void saturate (TallowmereAudioProcessor& processor, juce::AudioBuffer<float>& samples)
    {
        juce::dsp::AudioBlock<float> block (samples);
        processor.saturate (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

TEST (Saturation, CurveOfEachConsoleType)
{
    // Types 0 and 3 pass values through unchanged, and types 1, 2 and 4 reshape them. Negative
    // zero keeps its sign for types 0 and 4 but comes out positive for types 1 and 2.
    const struct { int type; float x; float shaped; } cases[] = {
        { 0, 0.0f, 0.0f }, { 1, 0.0f, 0.0f }, { 2, 0.0f, 0.0f }, { 3, 0.0f, 0.0f }, { 4, 0.0f, 0.0f },
        { 0, -0.0f, -0.0f }, { 1, -0.0f, 0.0f }, { 2, -0.0f, 0.0f }, { 4, -0.0f, -0.0f },
        { 0, 0.7f, 0.7f }, { 0, -0.7f, -0.7f },
        { 3, 0.7f, 0.7f }, { 3, -0.7f, -0.7f },
        { 1, 0.5f, 0.5f }, { 1, -0.5f, -0.3f },
        { 2, 1.0f, 1.0f }, { 2, -1.0f, -0.6f }, { 2, -0.5f, -0.35f },
        { 4, 1.0f, 1.0f }, { 4, -1.0f, -1.0f }, { 4, 0.5f, 0.425f },
        // Outside the five types the curve is the plain one.
        { 7, -0.5f, -0.5f },
    };

    for (const auto& c : cases)
    {
        TallowmereAudioProcessor processor;
        // Set without a ramp, so the type holds for the one sample.
        processor.consoleModel.typeSmoothed.setCurrentAndTargetValue (static_cast<float> (c.type));
        juce::AudioBuffer<float> samples (1, 1);
        samples.setSample (0, 0, c.x);

        saturate (processor, samples);
        const auto expected = outputGain * SignalPathFixture::runtimeTanh (c.shaped);
        EXPECT_EQ (samples.getSample (0, 0), expected) << "type " << c.type << ", x " << c.x;
        EXPECT_EQ (std::signbit (samples.getSample (0, 0)), std::signbit (expected)) << "type " << c.type << ", x " << c.x;
    }
}

TEST (Saturation, OutputGainIsPlusTwoAndAHalfDecibelsAndTheCeiling)
{
    TallowmereAudioProcessor processor;
    // The constant must equal 10 to the power 0.125 computed in float, bit for bit.
    EXPECT_EQ (std::pow (SignalPathFixture::opaque (10.0f), SignalPathFixture::opaque (0.125f)), outputGain);

    for (int type = 0; type < 5; ++type)
    {
        processor.consoleModel.typeSmoothed.setCurrentAndTargetValue (static_cast<float> (type));
        juce::AudioBuffer<float> samples (2, 3);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 3; ++i)
                samples.setSample (channel, i, 40.0f * static_cast<float> (i + 1));

        saturate (processor, samples);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ (samples.getSample (channel, i), outputGain) << "type " << type;
    }
}

TEST (Saturation, FollowsTheTypeRampOneStepPerSample)
{
    // After preparing at 44100 Hz (eight-step ramps) and moving "type" from "S" to "T", the console
    // model takes the first step and the saturation the other seven: N, N, A, A, W, W, then T.
    TallowmereAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    SignalPathFixture::setParameter (processor, typeId, 4.0f);
    // A zero-length block passes the processor once and picks up the new target. The type is then
    // 0.5, one eighth of the way from 0 to 4.
    SignalPathFixture::processed (processor, juce::AudioBuffer<float> (2, 0));
    EXPECT_EQ (processor.consoleModel.typeSmoothed.getCurrentValue(), 0.5f);

    juce::AudioBuffer<float> samples (2, 9);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 9; ++i)
            samples.setSample (channel, i, -0.5f);

    saturate (processor, samples);

    // -0.5 pre-shaped by N, A, W and T: -0.3, -0.35, -0.5 and -0.425.
    const float shaped[] = { -0.3f, -0.3f, -0.35f, -0.35f, -0.5f, -0.5f, -0.425f, -0.425f, -0.425f };
    for (int i = 0; i < 9; ++i)
    {
        // The left channel sees type values 1, 1.5, 2, 2.5, 3, 3.5 and then 4, with values between
        // whole numbers taking the lower type's curve.
        EXPECT_EQ (samples.getSample (0, i), outputGain * SignalPathFixture::runtimeTanh (shaped[i])) << "left sample " << i;
        // The ramp advances across the left channel's samples and ends at 4, so every right sample
        // gets T's curve.
        EXPECT_EQ (samples.getSample (1, i), outputGain * SignalPathFixture::runtimeTanh (-0.425f)) << "right sample " << i;
    }
}

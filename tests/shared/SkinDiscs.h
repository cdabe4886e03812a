#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstdlib>

// Where the skins paint the six knob discs, in window coordinates, and in which colour for each
// console type. Shared by the in-process and the host tests, which look at the same picture.
namespace SkinDiscs
{
    // The thumb dot never comes nearer to the centre than 53 pixels on a large knob and 8 on a
    // small one, so points within `clear` of the centre always show the disc's own colour.
    struct Disc
    {
        const char* name;
        juce::Point<float> centre;
        float radius;
        float clear;
    };

    inline const Disc discs[] = {
        { "drive", { 137.0f, 157.0f }, 75.0f, 30.0f },
        { "output", { 663.0f, 157.0f }, 75.0f, 30.0f },
        { "type", { 85.0f, 320.5f }, 28.0f, 4.0f },
        { "noise", { 188.5f, 320.5f }, 28.0f, 4.0f },
        { "oversample", { 611.5f, 320.5f }, 28.0f, 4.0f },
        { "mix", { 715.0f, 320.5f }, 28.0f, 4.0f },
    };

    // Teal, orange, coral red, blue-violet and grey for the types S, N, A, W and T.
    inline const juce::Colour colours[] = {
        juce::Colour (0xff00bdbd), juce::Colour (0xffd4862b), juce::Colour (0xffdd5267),
        juce::Colour (0xff4249dd), juce::Colour (0xff9f9f9f),
    };

    inline int channelDistance (juce::Colour a, juce::Colour b)
    {
        return std::max ({ std::abs (a.getRed() - b.getRed()),
                           std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()) });
    }

    // The centre and four points around it, in a window whose width is scaled by `xScale`.
    inline juce::Array<juce::Point<int>> pointsInside (const Disc& disc, float xScale = 1.0f)
    {
        juce::Array<juce::Point<int>> points;

        for (const auto direction : { juce::Point<float> (0, 0), juce::Point<float> (1, 0), juce::Point<float> (-1, 0),
                                      juce::Point<float> (0, 1), juce::Point<float> (0, -1) })
        {
            const auto point = disc.centre + direction * disc.clear;
            points.add (juce::Point<float> (point.x * xScale, point.y).toInt());
        }

        return points;
    }

    // Every sampled disc point that does not show `expected`, described; empty when all do.
    inline juce::StringArray wrongDiscPoints (const juce::Image& image, juce::Colour expected, float xScale = 1.0f)
    {
        juce::StringArray wrong;

        for (const auto& disc : discs)
            for (const auto point : pointsInside (disc, xScale))
                if (const auto actual = image.getPixelAt (point.x, point.y); channelDistance (actual, expected) > 3)
                    wrong.add (juce::String (disc.name) + " disc at " + point.toString() + ": "
                               + actual.toDisplayString (false) + " instead of " + expected.toDisplayString (false));

        return wrong;
    }

    inline bool nearADisc (juce::Point<int> pixel, float margin)
    {
        for (const auto& disc : discs)
            if (disc.centre.getDistanceFrom (pixel.toFloat() + juce::Point<float> (0.5f, 0.5f)) <= disc.radius + margin)
                return true;

        return false;
    }
}

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Where the skins paint the six knob discs, in window coordinates, and in which colour for each
// console type. Shared by the in-process and the host tests, which look at the same picture. The
// first part is plain C++ for the Windows host tests, which do not link JUCE; the JUCE-typed
// helpers the Linux tests use follow it unless SKIN_DISCS_WITHOUT_JUCE is defined.
namespace SkinDiscs
{
    // The thumb dot never comes nearer to the centre than 53 pixels on a large knob and 8 on a
    // small one, so points within `clear` of the centre always show the disc's own colour.
    struct Disc
    {
        const char* name;
        float centreX, centreY;
        float radius;
        float clear;
    };

    inline const Disc discs[] = {
        { "drive", 137.0f, 157.0f, 75.0f, 30.0f },
        { "output", 663.0f, 157.0f, 75.0f, 30.0f },
        { "type", 85.0f, 320.5f, 28.0f, 4.0f },
        { "noise", 188.5f, 320.5f, 28.0f, 4.0f },
        { "oversample", 611.5f, 320.5f, 28.0f, 4.0f },
        { "mix", 715.0f, 320.5f, 28.0f, 4.0f },
    };

    // Teal, orange, coral red, blue-violet and grey for the types S, N, A, W and T, as 0xRRGGBB.
    inline const std::uint32_t rgbColours[] = { 0x00bdbd, 0xd4862b, 0xdd5267, 0x4249dd, 0x9f9f9f };

    inline int rgbDistance (std::uint32_t a, std::uint32_t b)
    {
        const auto channel = [] (std::uint32_t rgb, int shift) { return static_cast<int> ((rgb >> shift) & 0xffu); };
        return std::max ({ std::abs (channel (a, 16) - channel (b, 16)),
                           std::abs (channel (a, 8) - channel (b, 8)),
                           std::abs (channel (a, 0) - channel (b, 0)) });
    }

    struct PixelPosition
    {
        int x, y;
    };

    // The centre and four points around it, in a window whose width is scaled by `xScale`.
    inline std::vector<PixelPosition> pointsInside (const Disc& disc, float xScale = 1.0f)
    {
        const float directions[][2] = { { 0, 0 }, { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
        std::vector<PixelPosition> points;

        for (const auto& direction : directions)
            points.push_back ({ static_cast<int> ((disc.centreX + direction[0] * disc.clear) * xScale),
                                static_cast<int> (disc.centreY + direction[1] * disc.clear) });

        return points;
    }

    // Every sampled disc point where `rgbAt (x, y)` (0xRRGGBB) does not show `expected`,
    // described; empty when all do.
    template <typename RgbAt>
    std::vector<std::string> wrongDiscPoints (const RgbAt& rgbAt, std::uint32_t expected, float xScale = 1.0f)
    {
        std::vector<std::string> wrong;

        for (const auto& disc : discs)
            for (const auto point : pointsInside (disc, xScale))
                if (const std::uint32_t actual = rgbAt (point.x, point.y) & 0xffffffu; rgbDistance (actual, expected) > 3)
                {
                    char description[96];
                    std::snprintf (description, sizeof (description), "%s disc at %d, %d: %06X instead of %06X",
                                   disc.name, point.x, point.y, static_cast<unsigned> (actual), static_cast<unsigned> (expected));
                    wrong.emplace_back (description);
                }

        return wrong;
    }

    inline bool nearADisc (int x, int y, float margin)
    {
        return std::any_of (std::begin (discs), std::end (discs), [=] (const Disc& disc)
        {
            return std::hypot (disc.centreX - (static_cast<float> (x) + 0.5f), disc.centreY - (static_cast<float> (y) + 0.5f))
                <= disc.radius + margin;
        });
    }
}

#ifndef SKIN_DISCS_WITHOUT_JUCE
 #include <juce_graphics/juce_graphics.h>

namespace SkinDiscs
{
    inline const juce::Colour colours[] = {
        juce::Colour (0xff000000u | rgbColours[0]), juce::Colour (0xff000000u | rgbColours[1]),
        juce::Colour (0xff000000u | rgbColours[2]), juce::Colour (0xff000000u | rgbColours[3]),
        juce::Colour (0xff000000u | rgbColours[4]),
    };

    inline std::uint32_t rgbOf (juce::Colour colour)
    {
        return colour.getARGB() & 0xffffffu;
    }

    inline int channelDistance (juce::Colour a, juce::Colour b)
    {
        return rgbDistance (rgbOf (a), rgbOf (b));
    }

    inline juce::StringArray wrongDiscPoints (const juce::Image& image, juce::Colour expected, float xScale = 1.0f)
    {
        const auto pixelAt = [&image] (int x, int y) { return rgbOf (image.getPixelAt (x, y)); };
        juce::StringArray wrong;

        for (const auto& description : wrongDiscPoints (pixelAt, rgbOf (expected), xScale))
            wrong.add (description);

        return wrong;
    }

    inline bool nearADisc (juce::Point<int> pixel, float margin)
    {
        return nearADisc (pixel.x, pixel.y, margin);
    }
}
#endif

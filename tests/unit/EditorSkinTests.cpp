#include "processor/ParameterIds.h"
#include "unit/EditorFixture.h"

#include <cmath>
#include <limits>

namespace
{
    // The painted knob discs, in window coordinates; each knob's thumb dot moves inside its disc.
    // The thumb dot never comes nearer to the centre than 53 pixels on a large knob and 8 on a
    // small one, so points within `clear` of the centre always show the disc's own colour.
    struct Disc
    {
        const char* name;
        juce::Point<float> centre;
        float radius;
        float clear;
    };

    const Disc discs[] = {
        { "drive", { 137.0f, 157.0f }, 75.0f, 30.0f },
        { "output", { 663.0f, 157.0f }, 75.0f, 30.0f },
        { "type", { 85.0f, 320.5f }, 28.0f, 4.0f },
        { "noise", { 188.5f, 320.5f }, 28.0f, 4.0f },
        { "oversample", { 611.5f, 320.5f }, 28.0f, 4.0f },
        { "mix", { 715.0f, 320.5f }, 28.0f, 4.0f },
    };

    const juce::Colour discColours[] = {
        juce::Colour (0xff00bdbd), juce::Colour (0xffd4862b), juce::Colour (0xffdd5267),
        juce::Colour (0xff4249dd), juce::Colour (0xff9f9f9f),
    };

    int channelDistance (juce::Colour a, juce::Colour b)
    {
        return std::max ({ std::abs (a.getRed() - b.getRed()),
                           std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()) });
    }

    // The centre and four points around it, in a window whose width is scaled by `xScale`.
    juce::Array<juce::Point<int>> pointsInside (const Disc& disc, float xScale)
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

    void expectDiscsIn (const juce::Image& image, juce::Colour expected, const juce::String& context, float xScale = 1.0f)
    {
        for (const auto& disc : discs)
            for (const auto point : pointsInside (disc, xScale))
            {
                const auto actual = image.getPixelAt (point.x, point.y);
                EXPECT_LE (channelDistance (actual, expected), 3)
                    << context << ", " << disc.name << " disc at " << point.toString()
                    << ": " << actual.toDisplayString (false) << " instead of " << expected.toDisplayString (false);
            }
    }

    bool nearADisc (juce::Point<int> pixel)
    {
        for (const auto& disc : discs)
            if (disc.centre.getDistanceFrom (pixel.toFloat() + juce::Point<float> (0.5f, 0.5f)) <= disc.radius + 2.0f)
                return true;

        return false;
    }

    class EditorSkinTest : public EditorFixture
    {
    protected:
        void TearDown() override
        {
            editor.reset();
        }
    };
}

TEST_F (EditorSkinTest, EachTypeColoursTheDiscsAndChangesNothingElse)
{
    openEditor();
    const auto first = snapshot();
    ASSERT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 800, 400));

    for (int type = 0; type < 5; ++type)
    {
        setPlainValue (typeId, static_cast<float> (type));
        const auto image = snapshot();
        expectDiscsIn (image, discColours[type], "type " + juce::String (type));

        // The type knob's own dot and value box move with it; everything else is the same picture.
        const auto typeKnob = editor->typeSlider.getBounds();
        int differing = 0;
        juce::Point<int> firstDifference;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (channelDistance (image.getPixelAt (x, y), first.getPixelAt (x, y)) > 2
                    && ! nearADisc ({ x, y }) && ! typeKnob.contains (x, y) && differing++ == 0)
                    firstDifference = { x, y };

        EXPECT_EQ (differing, 0) << "type " << type << " differs from type 0 outside the discs, first at "
                                 << firstDifference.toString();
    }
}

TEST_F (EditorSkinTest, TheSkinFollowsTheRawTypeValueTruncated)
{
    openEditor();
    auto* rawType = processor.parameters.getRawParameterValue (typeId);

    const struct { float raw; int skin; } cases[] = {
        { 0.0f, 0 }, { 1.0f, 1 }, { 2.0f, 2 }, { 3.0f, 3 }, { 4.0f, 4 },
        { 2.7f, 2 }, { 0.9f, 0 }, { 4.99f, 4 }, { -0.5f, 0 },
        { 5.0f, 0 }, { -1.0f, 0 }, { 1.0e10f, 0 }, { -1.0e10f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 }, { std::numeric_limits<float>::infinity(), 0 },
    };

    for (const auto& entry : cases)
    {
        rawType->store (entry.raw);
        expectDiscsIn (snapshot(), discColours[entry.skin], "raw type " + juce::String (entry.raw));
    }

    rawType->store (0.0f);
}

TEST_F (EditorSkinTest, TheSkinIsStretchedOverTheWholeEditor)
{
    openEditor();

    // Never offered to hosts, but a narrower editor shows that the picture is stretched to the
    // bounds, not cropped or letterboxed.
    editor->setSize (400, 400);
    juce::Image painted (juce::Image::ARGB, 400, 400, true);
    {
        juce::Graphics g (painted);
        editor->paint (g);
    }

    for (const auto point : { juce::Point<int> (0, 0), juce::Point<int> (399, 0), juce::Point<int> (0, 399),
                              juce::Point<int> (399, 399), juce::Point<int> (200, 0), juce::Point<int> (200, 399) })
        EXPECT_GE (painted.getPixelAt (point.x, point.y).getAlpha(), 250) << point.toString();

    expectDiscsIn (painted, discColours[0], "stretched to 400 x 400", 0.5f);
}

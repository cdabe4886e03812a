/*
 * Checks the painted skin of the editor. The colour of the discs must follow the type parameter,
 * and nothing outside the discs and the type knob may change between types. The raw type value
 * must pick a skin by truncation, and out-of-range or non-finite values must fall back to skin 0.
 * The picture must also be stretched over a narrower editor. SkinDiscs supplies the disc colours,
 * the check for disc points of the wrong colour, and the pixel distance used to compare snapshots.
 */
#include "processor/ParameterIds.h"
#include "shared/SkinDiscs.h"
#include "unit/EditorFixture.h"

#include <limits>

namespace
{
    using SkinDiscs::colours;

    // xScale is passed as 0.5 where the editor is half its usual width.
    void expectDiscsIn (const juce::Image& image, juce::Colour expected, const juce::String& context, float xScale = 1.0f)
    {
        const auto wrong = SkinDiscs::wrongDiscPoints (image, expected, xScale);
        EXPECT_TRUE (wrong.isEmpty()) << context << ": " << wrong.joinIntoString ("; ");
    }

    class EditorSkinTest : public EditorFixture
    {
    protected:
        void TearDown() override
        {
            // Destroys the editor while the fixture's processor still exists.
            editor.reset();
        }
    };
}

TEST_F (EditorSkinTest, EachTypeColoursTheDiscsAndChangesNothingElse)
{
    openEditor();
    // The baseline snapshot for the pixel comparison below.
    const auto first = snapshot();
    ASSERT_EQ (first.getBounds(), juce::Rectangle<int> (0, 0, 800, 400));

    for (int type = 0; type < 5; ++type)
    {
        setPlainValue (typeId, static_cast<float> (type));
        const auto image = snapshot();
        expectDiscsIn (image, colours[type], "type " + juce::String (type));

        // The type knob's own dot and value box move with it; everything else is the same picture.
        const auto typeKnob = editor->typeSlider.getBounds();
        int differing = 0;
        juce::Point<int> firstDifference;

        // A pixel counts only when some channel differs by more than 2, and it lies more than 2 px
        // from any disc and outside the type knob; because of the post-increment, only the first
        // such pixel is recorded.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (SkinDiscs::channelDistance (image.getPixelAt (x, y), first.getPixelAt (x, y)) > 2
                    && ! SkinDiscs::nearADisc ({ x, y }, 2.0f) && ! typeKnob.contains (x, y) && differing++ == 0)
                    firstDifference = { x, y };

        EXPECT_EQ (differing, 0) << "type " << type << " differs from type 0 outside the discs, first at "
                                 << firstDifference.toString();
    }
}

// Writing the raw value skips the parameter's range, so the skin must cope with anything: values
// in [0, 5) truncate (2.7 gives 2, 4.99 gives 4, -0.5 gives 0), while 5, -1, huge values, NaN and
// infinity fall back to skin 0.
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
        expectDiscsIn (snapshot(), colours[entry.skin], "raw type " + juce::String (entry.raw));
    }

    // Puts the raw type back to 0 before teardown.
    rawType->store (0.0f);
}

TEST_F (EditorSkinTest, TheSkinIsStretchedOverTheWholeEditor)
{
    openEditor();

    // Never offered to hosts, but a narrower editor shows that the picture is stretched to the
    // bounds, not cropped or letterboxed.
    editor->setSize (400, 400);
    // The image starts cleared to transparent, so any area that paint leaves untouched shows up
    // with low alpha.
    juce::Image painted (juce::Image::ARGB, 400, 400, true);
    {
        juce::Graphics g (painted);
        editor->paint (g);
    }

    // Nearly opaque corners and edge midpoints show that the picture covers the full 400 x 400
    // bounds.
    for (const auto point : { juce::Point<int> (0, 0), juce::Point<int> (399, 0), juce::Point<int> (0, 399),
                              juce::Point<int> (399, 399), juce::Point<int> (200, 0), juce::Point<int> (200, 399) })
        EXPECT_GE (painted.getPixelAt (point.x, point.y).getAlpha(), 250) << point.toString();

    expectDiscsIn (painted, colours[0], "stretched to 400 x 400", 0.5f);
}

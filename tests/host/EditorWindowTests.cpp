/*
 * Loads the built plug-in through VST3 hosting, opens its editor in an X window, and reads back
 * the server's pixels to check what a user sees. Each check waits on the message loop until the
 * disc colours for a Type value show, then compares a grid of sample points, away from the
 * controls, with that type's skin artwork scaled to the window. One test closes the window,
 * changes Type from the host and reopens it; the other changes Type while the window stays open.
 */
#include "host/HostedEditorWindow.h"
#include "host/HostedPlugin.h"
#include "shared/SkinDiscs.h"

#include <gtest/gtest.h>

namespace
{
    // Indexed by Type value 0 to 4: the letter picks the skin file, and the same index picks
    // SkinDiscs::colours, so both always describe the same type.
    const char* const skinLetters = "SNAWT";

    // The skin at window size, as the editor draws it: the artwork at half scale.
    juce::Image skinAtWindowSize (int type)
    {
        const auto file = juce::File (TALLOWMERE_SOURCE_DIR).getChildFile ("resources")
                              .getChildFile (juce::String ("Tallowmere Skin ") + skinLetters[type] + ".png");
        const auto artwork = juce::ImageFileFormat::loadFrom (file);
        EXPECT_TRUE (artwork.isValid()) << file.getFullPathName();
        // An empty image on failure lets the test go on past the failed expectation instead of
        // stopping here.
        return artwork.isValid() ? artwork.rescaled (800, 400, juce::Graphics::highResamplingQuality) : juce::Image();
    }

    bool showsDiscsOf (const HostedEditorWindow& window, int type)
    {
        const auto grabbed = window.grabPluginWindow();
        // True only once a grab exists and no disc point shows the wrong colour for this type, so
        // runUntil keeps waiting through frames before the first paint.
        return grabbed.isValid() && SkinDiscs::wrongDiscPoints (grabbed, SkinDiscs::colours[type]).isEmpty();
    }

    // Share of sample points, away from the controls and the discs their dots move in, where the
    // window shows the artwork.
    float shareMatchingTheArtwork (const juce::Image& grabbed, const juce::Image& artwork)
    {
        // Rectangles as x, y, width, height in window pixels; a sample point inside any of them is
        // skipped.
        const juce::Rectangle<int> controls[] = {
            { 321, 92, 160, 54 }, { 52, 62, 170, 170 }, { 45, 271, 80, 80 }, { 149, 271, 80, 80 },
            { 578, 62, 170, 170 }, { 572, 271, 80, 80 }, { 675, 271, 80, 80 },
        };

        int sampled = 0, matching = 0;

        // Every eighth pixel from offset 2 in each direction: y runs 2 to 394 and x runs 2 to 794,
        // giving 50 rows by 100 columns, 5000 points before skipping.
        for (int y = 2; y < 400; y += 8)
            for (int x = 2; x < 800; x += 8)
            {
                if (std::any_of (std::begin (controls), std::end (controls), [x, y] (auto area) { return area.contains (x, y); })
                    || SkinDiscs::nearADisc ({ x, y }, 2.0f))
                    continue;

                ++sampled;
                // A point matches when its channel distance from the artwork is at most 12.
                matching += SkinDiscs::channelDistance (grabbed.getPixelAt (x, y), artwork.getPixelAt (x, y)) <= 12 ? 1 : 0;
            }

        // With no points sampled the share is 0, which fails the 0.97 checks instead of dividing
        // by zero.
        return sampled > 0 ? static_cast<float> (matching) / static_cast<float> (sampled) : 0.0f;
    }

    void setTypeFromHost (juce::AudioPluginInstance& instance, int type)
    {
        // Five types map to normalised values type / 4, so 2 becomes 0.5; if the parameter is
        // missing, findParameter has already recorded a failure and no change is made.
        if (auto* parameter = HostedPlugin::findParameter (instance, "Type"))
            parameter->setValueNotifyingHost (static_cast<float> (type) / 4.0f);
    }
}

TEST (HostEditorWindow, ShowsTheSkinInAFixedWindowAndReopensWithTheCurrentValues)
{
    auto instance = HostedPlugin::load();
    ASSERT_NE (instance, nullptr);

    {
        // The window lives only in this block, so its destructor closes it before Type changes
        // below.
        HostedEditorWindow window (*instance);
        EXPECT_EQ (window.editor().getBounds(), juce::Rectangle<int> (0, 0, 800, 400));
        EXPECT_FALSE (window.editor().isResizable());

        // On timeout the message lists the disc points that showed the wrong colour.
        ASSERT_TRUE (HostedEditorWindow::runUntil ([&] { return showsDiscsOf (window, 0); }))
            << SkinDiscs::wrongDiscPoints (window.grabPluginWindow(), SkinDiscs::colours[0]).joinIntoString ("; ");
        // The plug-in's own X window must match the editor's fixed 800 by 400 bounds.
        EXPECT_EQ (window.pluginWindowSize(), juce::Rectangle<int> (0, 0, 800, 400));

        const auto grabbed = window.grabPluginWindow();
        EXPECT_GE (shareMatchingTheArtwork (grabbed, skinAtWindowSize (0)), 0.97f);

        // The picture of the editor as a user first sees it.
        juce::PNGImageFormat png;
        juce::FileOutputStream out (juce::File (TALLOWMERE_HOST_TEST_OUTPUT_DIR).getChildFile ("editor-window.png"));
        // Written only when the stream opened, rewound and truncated, so a longer earlier file
        // leaves no trailing bytes; any failure skips the picture without failing the test.
        if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk())
            png.writeImageToStream (grabbed, out);
    }

    // A change made while the window is closed shows when it opens again.
    setTypeFromHost (*instance, 2);
    // A new window on the same instance makes a new editor, which must pick up Type 2 from the
    // processor.
    HostedEditorWindow reopened (*instance);
    ASSERT_TRUE (HostedEditorWindow::runUntil ([&] { return showsDiscsOf (reopened, 2); }))
        << SkinDiscs::wrongDiscPoints (reopened.grabPluginWindow(), SkinDiscs::colours[2]).joinIntoString ("; ");
    EXPECT_GE (shareMatchingTheArtwork (reopened.grabPluginWindow(), skinAtWindowSize (2)), 0.97f);
}

TEST (HostEditorWindow, TypeAutomationRepaintsTheOpenWindowWithItsSkin)
{
    auto instance = HostedPlugin::load();
    ASSERT_NE (instance, nullptr);

    HostedEditorWindow window (*instance);
    ASSERT_TRUE (HostedEditorWindow::runUntil ([&] { return showsDiscsOf (window, 0); }));

    // Each step differs from the one before, starting from 0, so every change must repaint the
    // discs, and the last returns to the first skin.
    for (const auto type : { 3, 1, 4, 0 })
    {
        setTypeFromHost (*instance, type);
        // EXPECT rather than ASSERT, so the remaining types are still checked after one fails.
        EXPECT_TRUE (HostedEditorWindow::runUntil ([&] { return showsDiscsOf (window, type); }))
            << "type " << skinLetters[type] << ": "
            << SkinDiscs::wrongDiscPoints (window.grabPluginWindow(), SkinDiscs::colours[type]).joinIntoString ("; ");
    }
}

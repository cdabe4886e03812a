// The plug-in's editor in a host window (run under Xvfb): its size, the skin of the console type
// chosen, a new skin when the host changes the type, and that it closes again.
#include "HostWindow.h"
#include "PluginParameters.h"
#include "WindowsModule.h"

#include "shared/SkinDiscs.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
    const char* const skinLetters = "SNAWT";

    // Long enough for the first paint of a cold Wine prefix.
    constexpr int repaintTimeoutMilliseconds = 10000;

    std::vector<std::string> wrongDiscPointsOnScreen (const HostWindow& window, int type)
    {
        const auto pixels = window.captureClientArea();
        return SkinDiscs::wrongDiscPoints ([&pixels] (int x, int y) { return pixels.rgbAt (x, y); },
                                           SkinDiscs::rgbColours[type]);
    }

    // Pumps messages until the window shows the discs of the type: a host cannot tell when the
    // editor has repainted, only look.
    testing::AssertionResult showsDiscsOfInTime (const HostWindow& window, int type)
    {
        if (HostWindow::pumpMessagesUntil ([&] { return wrongDiscPointsOnScreen (window, type).empty(); },
                                           repaintTimeoutMilliseconds))
            return testing::AssertionSuccess();

        auto failure = testing::AssertionFailure() << "no discs of type " << skinLetters[type] << " after "
                                                   << repaintTimeoutMilliseconds << " ms:";

        for (const auto& point : wrongDiscPointsOnScreen (window, type))
            failure << "\n  " << point;

        return failure;
    }

    // As a host passes on a change made in its own controls: to the edit controller, and to the
    // processor with the next block.
    void setTypeFromHost (Vst3Instance& instance, int type)
    {
        const auto id = WindowsModule::parameterId (instance, "Type");
        const auto value = PluginParameters::toNormalised ("Type", type);
        instance.getController().setParamNormalized (id, value);

        ParameterChanges changes;
        changes.set (id, value);
        instance.render (AudioChannels (2, std::vector<float> (64)), 64, changes);
    }
}

TEST (Editor, OpensAt800By400WithTheSkinOfTheTypeItFollowsAndCloses)
{
    auto module = WindowsModule::loadAndEnter();
    ASSERT_NE (module, nullptr);
    auto instance = WindowsModule::createInstance (*module, 2);
    ASSERT_NE (instance, nullptr);

    auto view = owned (instance->getController().createView (Vst::ViewType::kEditor));
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
    EXPECT_NE (view->canResize(), kResultTrue);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultOk);
    EXPECT_EQ (size.getWidth(), 800);
    EXPECT_EQ (size.getHeight(), 400);

    {
        HostWindow window (800, 400);
        ASSERT_EQ (view->attached (window.getHandle(), kPlatformTypeHWND), kResultOk);

        ASSERT_TRUE (showsDiscsOfInTime (window, 0));

        const auto pluginWindow = window.pluginWindowSize();
        EXPECT_EQ (pluginWindow.cx, 800);
        EXPECT_EQ (pluginWindow.cy, 400);

        for (const auto type : { 3, 2 })
        {
            setTypeFromHost (*instance, type);
            EXPECT_TRUE (showsDiscsOfInTime (window, type));
        }

        EXPECT_EQ (view->removed(), kResultOk);
        HostWindow::pumpMessages (100);
    }

    view = nullptr;
    instance = nullptr;
    EXPECT_TRUE (module->exit());
}

// The plug-in's editor in a host window (run under Xvfb): its size, that it draws, and that it
// closes again.
#include "HostWindow.h"
#include "WindowsModule.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Steinberg;

TEST (Editor, OpensAt800By400DrawsAndCloses)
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
        HostWindow window (size.getWidth(), size.getHeight());
        ASSERT_EQ (view->attached (window.getHandle(), kPlatformTypeHWND), kResultOk);
        HostWindow::pumpMessages (1500);

        const auto pixels = window.captureClientArea();
        const auto drawn = std::count_if (pixels.begin(), pixels.end(), [] (auto pixel) { return pixel != 0; });
        EXPECT_GT ((double) drawn, 0.5 * (double) pixels.size()) << "the editor's window stayed black";

        EXPECT_EQ (view->removed(), kResultOk);
        HostWindow::pumpMessages (100);
    }

    view = nullptr;
    instance = nullptr;
    EXPECT_TRUE (module->exit());
}

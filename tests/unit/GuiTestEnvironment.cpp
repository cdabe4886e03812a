#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <optional>

namespace
{
    // Components need JUCE's GUI side (message manager, desktop, fonts) for the whole run.
    // A component that is never put on screen needs no display, so none is opened here.
    class GuiTestEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override { gui.emplace(); }
        void TearDown() override { gui.reset(); }

    private:
        std::optional<juce::ScopedJuceInitialiser_GUI> gui;
    };

    [[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new GuiTestEnvironment());
}

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace
{
    // Components need JUCE's GUI side (message manager, desktop, fonts) for the whole run.
    // A component that is never put on screen needs no display.
    class GuiTestEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            // Without DISPLAY, JUCE would try display :0, where some other program's short-lived
            // server may sit and take these tests down with it when it goes; no server uses
            // this number.
            if (const auto* display = std::getenv ("DISPLAY"); display == nullptr || *display == '\0')
                setenv ("DISPLAY", ":65535", 1);

            gui.emplace();
        }

        void TearDown() override { gui.reset(); }

    private:
        std::optional<juce::ScopedJuceInitialiser_GUI> gui;
    };

    [[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new GuiTestEnvironment());
}

// The message thread a plug-in runs for itself until its host attaches a run loop.
// Google Test comes first: the X11 headers that this thread's declaration needs define None.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_plugin_client/detail/juce_LinuxMessageThread.h>

#include <optional>

#include <unistd.h>

namespace
{
    struct RecordingUpdater final : juce::AsyncUpdater
    {
        void handleAsyncUpdate() override { delivered = true; }
        bool delivered = false;
    };

    // Releasing a plug-in's last instance stops its message thread, then shuts its JUCE down from
    // the releasing thread. An update that the thread had not yet picked up when it was stopped
    // stays queued, and no thread will deliver it: the releasing thread must by then be the
    // message thread, or deleting its updater (and every component and singleton the shutdown
    // deletes) counts as racing a running message thread and asserts in a debug build.
    // Exits 0 only when that holds.
    [[noreturn]] void releaseThePluginThreadWithAnUpdateLeftOver()
    {
        auto& messages = *juce::MessageManager::getInstance();
        bool handedOver = false;
        bool delivered = true;

        {
            RecordingUpdater updater;
            std::optional<juce::SharedResourcePointer<juce::detail::MessageThread>> pluginThread;
            pluginThread.emplace();

            // The plug-in's thread is held in a callback of its own until it is told to stop, and
            // it looks no further once it returns: an update queued meanwhile is left over.
            int wake[2];
            if (::pipe (wake) != 0)
                std::_Exit (2);

            juce::WaitableEvent holding;
            juce::LinuxEventLoop::registerFdCallback (wake[0], [&holding] (int fd)
            {
                char byte;
                [[maybe_unused]] const auto bytesRead = ::read (fd, &byte, 1);
                holding.signal();

                while (! juce::Thread::currentThreadShouldExit())
                    juce::Thread::sleep (1);
            });
            [[maybe_unused]] const auto bytesWritten = ::write (wake[1], "x", 1);

            if (! holding.wait (10000))
                std::_Exit (3);

            updater.triggerAsyncUpdate();
            pluginThread.reset();
            juce::LinuxEventLoop::unregisterFdCallback (wake[0]);
            ::close (wake[0]);
            ::close (wake[1]);

            handedOver = messages.isThisTheMessageThread();
            delivered = updater.delivered;
        }

        std::_Exit (handedOver && ! delivered ? 0 : 1);
    }
}

TEST (PluginMessageThread, TheThreadThatEndsItTakesOverWhatItLeftUndelivered)
{
    // The plug-in's thread takes over the message manager: it runs in a process of its own.
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (releaseThePluginThreadWithAnUpdateLeftOver(), ::testing::ExitedWithCode (0), "");
}

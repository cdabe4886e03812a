#pragma once

#include "PluginModule.h"
#include "Vst3Instance.h"

#include <memory>
#include <string>

// The Windows module under test (its path comes from the command line) and helpers shared by the
// tests that host it.
namespace WindowsModule
{
    void setPath (const std::string& modulePath);
    const std::string& path();

    // Loads the module and calls InitDll; null when either fails.
    std::unique_ptr<PluginModule> loadAndEnter();

    // A new instance of the audio component, prepared for the given channel count.
    std::unique_ptr<Vst3Instance> createInstance (PluginModule& module, int numChannels);

    Steinberg::Vst::ParamID parameterId (Vst3Instance& instance, const std::string& title);
}

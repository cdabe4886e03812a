/*
 * Wraps module loading, instance creation and parameter lookup so that each failure is recorded as
 * a non-fatal gtest failure carrying the error text, while the caller still gets null or id 0 and
 * decides whether to stop. The path given once to setPath is read by every later loadAndEnter.
 */
#include "WindowsModule.h"

#include "ConsoleRenders.h"

#include <gtest/gtest.h>

namespace WindowsModule
{
namespace
{
    std::string modulePath;
}

void setPath (const std::string& newPath) { modulePath = newPath; }
const std::string& path() { return modulePath; }

std::unique_ptr<PluginModule> loadAndEnter()
{
    std::string error;
    auto module = PluginModule::loadAndEnter (modulePath, error);

    if (module == nullptr)
        ADD_FAILURE() << error;

    return module;
}

std::unique_ptr<Vst3Instance> createInstance (PluginModule& module, int numChannels)
{
    std::string error;
    auto instance = ConsoleRenders::createInstance (module, numChannels, error);

    if (instance == nullptr)
        ADD_FAILURE() << error;

    return instance;
}

Steinberg::Vst::ParamID parameterId (Vst3Instance& instance, const std::string& title)
{
    auto id = instance.findParameter (title);

    if (! id)
        ADD_FAILURE() << "no parameter titled " << title;

    // Id 0 stands in for a missing title so the test can go on; the failure recorded above already
    // marks it.
    return id.value_or (0);
}
}

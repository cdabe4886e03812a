#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <memory>
#include <string>

// A VST3 module loaded the way a host loads it: the shared library, its entry and exit calls
// (InitDll and ExitDll on Windows, ModuleEntry and ModuleExit on Linux) and its factory.
class PluginModule
{
public:
    ~PluginModule();

    // Loads the library; returns null and fills error when it cannot be loaded.
    static std::unique_ptr<PluginModule> load (const std::string& path, std::string& error);

    // Loads the library and calls its entry function; null with an error when either fails.
    static std::unique_ptr<PluginModule> loadAndEnter (const std::string& path, std::string& error);

    bool enter();
    bool exit();
    Steinberg::IPtr<Steinberg::IPluginFactory> getFactory();

private:
    explicit PluginModule (void* libraryHandle);
    void* findSymbol (const char* name) const;

    void* handle = nullptr;
    bool entered = false;
};

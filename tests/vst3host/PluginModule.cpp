/*
 * Opens a shared library with the platform loader, calls its entry function, looks up its factory
 * function and calls its exit function. The anonymous namespace hides the Windows or POSIX loader
 * calls behind openLibrary, librarySymbol and closeLibrary. The destructor calls exit only while
 * the module is still entered and always closes the handle, so the library is unloaded even when a
 * caller never called exit.
 */
#include "PluginModule.h"

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

using namespace Steinberg;

namespace
{
#if defined (_WIN32)
    using EntryFunction = bool (PLUGIN_API*) ();
    const char* const entryName = "InitDll";
    const char* const exitName = "ExitDll";

    void* openLibrary (const std::string& path, std::string& error)
    {
        // With -1 as the input length, the first call returns the wide length including the
        // terminator, and the second call fills a buffer of exactly that size.
        const auto length = MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
        std::wstring widePath ((size_t) length, L'\0');
        MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, widePath.data(), length);

        auto* library = LoadLibraryW (widePath.c_str());

        if (library == nullptr)
            error = "LoadLibraryW failed with error " + std::to_string (GetLastError());

        return (void*) library;
    }

    void* librarySymbol (void* library, const char* name)
    {
        return (void*) GetProcAddress ((HMODULE) library, name);
    }

    void closeLibrary (void* library)
    {
        FreeLibrary ((HMODULE) library);
    }
#else
    using EntryFunction = bool (PLUGIN_API*) (void*);
    const char* const entryName = "ModuleEntry";
    const char* const exitName = "ModuleExit";

    void* openLibrary (const std::string& path, std::string& error)
    {
        // RTLD_LOCAL keeps the library's symbols out of the global namespace, and RTLD_LAZY
        // resolves functions when they are first called.
        auto* library = dlopen (path.c_str(), RTLD_LAZY | RTLD_LOCAL);

        if (library == nullptr)
            error = dlerror();

        return library;
    }

    void* librarySymbol (void* library, const char* name)
    {
        return dlsym (library, name);
    }

    void closeLibrary (void* library)
    {
        dlclose (library);
    }
#endif

    using ExitFunction = bool (PLUGIN_API*) ();
    using FactoryFunction = IPluginFactory* (PLUGIN_API*) ();
}

PluginModule::PluginModule (void* libraryHandle) : handle (libraryHandle) {}

PluginModule::~PluginModule()
{
    if (entered)
        exit();

    closeLibrary (handle);
}

std::unique_ptr<PluginModule> PluginModule::load (const std::string& path, std::string& error)
{
    if (auto* library = openLibrary (path, error))
        return std::unique_ptr<PluginModule> (new PluginModule (library));

    return {};
}

std::unique_ptr<PluginModule> PluginModule::loadAndEnter (const std::string& path, std::string& error)
{
    auto module = load (path, error);

    // When entry fails, the returned null drops the module. Its destructor closes the library
    // without calling exit, because entered stays false.
    if (module != nullptr && ! module->enter())
    {
        error = std::string (entryName) + " did not return true";
        return {};
    }

    if (module == nullptr)
        error = "cannot load " + path + ": " + error;

    return module;
}

void* PluginModule::findSymbol (const char* name) const
{
    return librarySymbol (handle, name);
}

bool PluginModule::enter()
{
    auto entry = reinterpret_cast<EntryFunction> (findSymbol (entryName));

    if (entry == nullptr)
        return false;

   #if defined (_WIN32)
    entered = entry();
   #else
    // On POSIX the entry function receives the library handle itself.
    entered = entry (handle);
   #endif
    return entered;
}

bool PluginModule::exit()
{
    auto exitCall = reinterpret_cast<ExitFunction> (findSymbol (exitName));
    // Cleared before the call, so the destructor never calls exit a second time, even when the
    // exit symbol is missing.
    entered = false;
    return exitCall != nullptr && exitCall();
}

IPtr<IPluginFactory> PluginModule::getFactory()
{
    auto getPluginFactory = reinterpret_cast<FactoryFunction> (findSymbol ("GetPluginFactory"));

    if (getPluginFactory == nullptr)
        return {};

    // owned adopts the reference the factory function hands over instead of adding another.
    return owned (getPluginFactory());
}

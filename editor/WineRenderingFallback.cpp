/*
 * Switches the editor's window to JUCE's software renderer under Wine whenever the watched
 * editor's peer changes.
 */
#include "WineRenderingFallback.h"

#if JUCE_WINDOWS
 #include <windows.h>

WineRenderingFallback::WineRenderingFallback (juce::Component& editor)
    : juce::ComponentMovementWatcher (&editor)
{
}

bool WineRenderingFallback::isRunningUnderWine()
{
    // Wine's ntdll exports its own version query; Windows' does not.
    static const bool underWine = []
    {
        auto* ntdll = GetModuleHandleW (L"ntdll.dll");
        return ntdll != nullptr && GetProcAddress (ntdll, "wine_get_version") != nullptr;
    }();

    return underWine;
}

void WineRenderingFallback::componentPeerChanged()
{
    auto* peer = getComponent()->getPeer();

    if (peer == nullptr || ! isRunningUnderWine())
        return;

    // indexOf gives -1 when no engine has that name, and then the window keeps its renderer.
    const auto softwareRenderer = peer->getAvailableRenderingEngines().indexOf ("Software Renderer");

    if (softwareRenderer >= 0 && peer->getCurrentRenderingEngine() != softwareRenderer)
        peer->setCurrentRenderingEngine (softwareRenderer);
}
#endif

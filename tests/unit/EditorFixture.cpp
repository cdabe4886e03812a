#include "unit/EditorFixture.h"

namespace juce::detail
{
    // JUCE's own step of its message loop; the loops it offers publicly either never return
    // or are compiled out of the plug-in's JUCE build.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

void EditorFixture::openEditor()
{
    auto* created = processor.createEditor();
    editor.reset (dynamic_cast<TallowmereAudioProcessorEditor*> (created));
    ASSERT_NE (editor, nullptr) << "createEditor made some other editor";
}

void EditorFixture::setPlainValue (const juce::String& parameterId, float value)
{
    auto* parameter = processor.parameters.getParameter (parameterId);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float EditorFixture::plainValue (const juce::String& parameterId)
{
    return processor.parameters.getRawParameterValue (parameterId)->load();
}

void EditorFixture::dispatchPendingMessages()
{
    while (juce::detail::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

juce::Image EditorFixture::snapshot()
{
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
}

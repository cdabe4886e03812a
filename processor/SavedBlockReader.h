#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// Reads the XML document out of a saved block the way juce::AudioProcessor::getXmlFromBinary
// does (more than 8 bytes, the magic "VC2!", a length above 0 read as a signed number, the text
// limited to the bytes present). A block can come from any file a user opens, though, and JUCE's
// XML reader trusts its text, so texts that no saved state holds are refused before it sees them:
// - Text that is not valid UTF-8. The reader steps over a character by the bits of its first
//   byte alone, so a broken sequence at the end of the text carries it past the text's end.
// - More than maximumTextSize bytes. JUCE writes a state back by looking up each attribute
//   among those already written, so a huge element takes a time that grows with its square.
// - More than maximumTags tags. The reader descends one call deeper for each element it enters,
//   and enters an element only on a tag's closing '>', so this bounds its depth; a few hundred
//   kilobytes of nested tags would otherwise overflow the stack of the thread restoring them.
// - A document type declaration: the reader expands its entities recursively, without limit,
//   and reads them as elements.
// - A processing instruction other than the XML declaration at the start: followed by text
//   inside an element, it sends the reader round the same characters forever.
// - A character reference that is cut off or names no character: the reader steps past a
//   reference's last character unchecked, and writes whatever number it read as a character.
// - An attribute named "base64:...": JUCE turns it into binary data of the size written at the
//   start of its value, unchecked, so "-1." asks for all the memory there is and throws.
namespace SavedBlockReader
{
    // A saved state has ten tags in about three hundred bytes; a few hundred levels of the
    // reader fit even a small thread stack.
    constexpr int maximumTags = 512;
    constexpr int maximumTextSize = 64 * 1024;

    std::unique_ptr<juce::XmlElement> readDocument (const void* data, int sizeInBytes);

    // Whether a state tree, once saved, makes a block that readDocument accepts. Restoring adds
    // an element for each parameter that a document lacks, so a document just within the limits
    // could otherwise come back from the next save as one that the next restore refuses.
    bool readsBackOnceSaved (const juce::ValueTree& state);
}

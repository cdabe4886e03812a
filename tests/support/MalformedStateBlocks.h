/*
 * Builds damaged variants of one valid saved block for tests of SavedBlockReader's input handling.
 * A block built here is a four-byte magic, a four-byte little-endian text length, the XML text and
 * a terminating zero byte, so a valid block of n bytes carries n - 9 bytes of text. derivedFrom
 * cuts, renumbers, rewraps or edits that text to reach each size, tag and encoding limit from both
 * sides. It pairs each result with whether the block must still be applied.
 */
#pragma once

#include "processor/SavedBlockReader.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <utility>
#include <vector>

// Blocks a host might hand back from a damaged or foreign project, each derived from one valid
// saved block. `applied` tells whether the block is still readable and must restore its values;
// every other block must change nothing.
namespace MalformedStateBlocks
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool applied;
    };

    // Overwrites bytes 4 to 7, the length field, in little-endian order on any host; blocks
    // shorter than 8 bytes come back unchanged. The block is taken by value, so the caller's copy
    // is untouched.
    inline juce::MemoryBlock withLength (juce::MemoryBlock block, juce::uint32 length)
    {
        if (block.getSize() >= 8)
        {
            const auto littleEndian = juce::ByteOrder::swapIfBigEndian (length);
            block.copyFrom (&littleEndian, 4, sizeof (littleEndian));
        }

        return block;
    }

    // writeInt writes little-endian, matching withLength, and the length counts only the text, not
    // the trailing zero: 100 bytes of text give a 109-byte block.
    inline juce::MemoryBlock blockAroundBytes (const juce::MemoryBlock& text)
    {
        juce::MemoryOutputStream out;
        out.write ("VC2!", 4);
        out.writeInt (static_cast<int> (text.getSize()));
        out << text;
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    inline juce::MemoryBlock blockAround (const juce::String& text)
    {
        // Takes the UTF-8 bytes without a terminator, since blockAroundBytes appends its own zero.
        return blockAroundBytes (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }

    inline juce::MemoryBlock head (const juce::MemoryBlock& block, size_t size)
    {
        // A size beyond the block is clamped, so asking for more than there is copies the whole
        // block.
        return juce::MemoryBlock (block.getData(), juce::jmin (size, block.getSize()));
    }

    inline std::vector<Case> derivedFrom (const juce::MemoryBlock& valid)
    {
        const auto size = valid.getSize();
        // Relies on the valid block having a header and a terminator: a block of 109 bytes gives
        // 100 bytes of text starting at offset 8.
        const auto textLength = static_cast<juce::uint32> (size - 9);
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (valid.getData()) + 8, static_cast<int> (textLength));

        // Only the fourth magic byte changes, while swappedMagic keeps all four bytes in reverse
        // order.
        auto wrongMagic = valid;
        wrongMagic[3] = '?';
        auto swappedMagic = valid;
        swappedMagic.copyFrom ("!2CV", 0, 4);

        const auto garbage = [] {
            juce::MemoryBlock bytes;
            for (int i = 0; i < 64; ++i)
                bytes.append ("\xff\xfe\x00\x80<\x1b", 6);
            return bytes;
        }();
        // Unlike blocks from blockAroundBytes, this one has no terminating zero. A missing zero
        // alone is accepted (see "terminating zero missing"), so the refusal this case expects
        // comes from its bytes.
        juce::MemoryOutputStream garbageBlock;
        garbageBlock.write ("VC2!", 4);
        garbageBlock.writeInt (static_cast<int> (garbage.getSize()));
        garbageBlock << garbage;

        // Drops the terminator and claims four times the text length, which the reader limits to
        // the data as in "length larger than the data". It then appends one byte, so the text now
        // ends in a character the block never finishes.
        auto endsInsideACharacter = withLength (head (valid, size - 1), textLength * 4);
        endsInsideACharacter.append ("\xc3", 1);

        // Inserts content right after the root's opening tag, so each added byte or tag sits
        // inside an otherwise valid document.
        const auto withContent = [&text] (const juce::String& content)
        {
            return blockAround (text.replaceFirstOccurrenceOf ("<PARAMETERS>", "<PARAMETERS>" + content));
        };

        // Room left under the reader's text limit: with a limit of 1000 bytes and 600 bytes of
        // text, 400 spaces fit exactly and 401 go over.
        const auto bytesBesides = SavedBlockReader::maximumTextSize - static_cast<int> (textLength);

        // Each '>' of the valid text ends a tag.
        const auto tagsBesides = SavedBlockReader::maximumTags - text.retainCharacters (">").length();

        const auto withDocumentType = [&text] (const juce::String& declaration, const juce::String& content)
        {
            // The declaration goes just before the root element, and content just before its first
            // PARAM element.
            const auto root = text.indexOf ("<PARAMETERS>");
            return blockAround (text.substring (0, root) + declaration
                                + text.substring (root).replaceFirstOccurrenceOf ("<PARAM ", content + "<PARAM "));
        };

        // The attribute's bytes go in as they are: some of them are not UTF-8 on purpose, which
        // no juce::String may hold.
        const auto withRootAttribute = [&text] (const char* attribute)
        {
            const auto [before, after] = std::pair (text.upToFirstOccurrenceOf ("<PARAMETERS>", false, false),
                                                    text.fromFirstOccurrenceOf ("<PARAMETERS>", false, false));
            // Only the attribute is written as raw bytes; the text around it goes in as UTF-8, so
            // any invalid byte comes from the attribute alone.
            juce::MemoryOutputStream bytes;
            bytes << before << "<PARAMETERS ";
            bytes.write (attribute, std::strlen (attribute));
            bytes << ">" << after;
            return blockAroundBytes (bytes.getMemoryBlock());
        };

        // Each limit is tested from both sides. "one byte longer than allowed" is refused while
        // "as long as allowed" applies, and "one tag more than allowed" is refused while "as many
        // tags as allowed" applies. A length larger than the data is limited to it and applied,
        // while a length of zero or shorter than the text is refused.
        return {
            { "empty", {}, false },
            { "one byte short of a header", head (valid, 7), false },
            { "header only, 8 bytes", head (valid, 8), false },
            { "header and a single byte of text", head (valid, 9), false },
            { "wrong magic", wrongMagic, false },
            { "magic in the wrong byte order", swappedMagic, false },
            { "length 0", withLength (valid, 0), false },
            { "length with its top bit set", withLength (valid, textLength | 0x80000000u), false },
            { "length of all ones", withLength (valid, 0xffffffffu), false },
            { "length shorter than the text", withLength (valid, textLength / 2), false },
            { "block cut off inside its text", head (valid, size / 2), false },
            { "text that is not XML", blockAround ("Tallowmere settings: drive 6.5"), false },
            { "bytes that are not text", garbageBlock.getMemoryBlock(), false },
            { "empty root element of another name", blockAround ("<STATE/>"), false },
            { "another root tag", blockAround (text.replace ("PARAMETERS", "PARAMETERZ")), false },
            { "root tag that only starts alike", blockAround (text.replace ("PARAMETERS", "PARAMETERS_2")), false },
            { "nested far deeper than a saved state",
              withContent (juce::String::repeatedString ("<a>", 200000) + juce::String::repeatedString ("</a>", 200000)), false },
            { "one tag more than allowed", withContent (juce::String::repeatedString ("<a/>", tagsBesides + 1)), false },
            { "instruction followed by text inside an element", withContent ("<?note?>text"), false },
            { "binary attribute asking for all the memory there is", withRootAttribute ("base64:note=\"-1.AAAA\""), false },
            { "one byte longer than allowed", withContent (juce::String::repeatedString (" ", bytesBesides + 1)), false },
            { "character reference cut off at the end of the text",
              blockAround (text.upToLastOccurrenceOf ("</PARAMETERS>", false, false) + "&#x"), false },
            { "character reference to a surrogate", withRootAttribute ("note=\"&#xD800;\""), false },
            { "character reference beyond the last character", withRootAttribute ("note=\"&#1114112;\""), false },
            { "within the tag limit, but not once the parameters it lacks are added",
              blockAround (text.upToFirstOccurrenceOf ("<PARAM ", false, false)
                           + juce::String::repeatedString ("<a/>", SavedBlockReader::maximumTags - 3) + "</PARAMETERS>"), false },
            { "document type declaration", withDocumentType ("<!DOCTYPE PARAMETERS>", {}), false },
            { "length larger than the data, limited to it", withLength (valid, textLength * 4), true },
            { "text ending inside a character at the end of the block", endsInsideACharacter, false },
            { "overlong form of a '<'", withRootAttribute ("note=\"\xc0\xbc\""), false },
            { "as long as allowed", withContent (juce::String::repeatedString (" ", bytesBesides)), true },
            { "as many tags as allowed", withContent (juce::String::repeatedString ("<a/>", tagsBesides)), true },
            { "character references as JUCE writes them", withRootAttribute ("note=\"caf&#233; &#8364;&#10;\""), true },
            { "characters of two, three and four bytes", withRootAttribute ("note=\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e\""), true },
            { "terminating zero missing", head (valid, size - 1), true },
            { "lower-case root tag", blockAround (text.replace ("PARAMETERS", "parameters")), true },
            { "mixed-case root tag", blockAround (text.replace ("PARAMETERS", "Parameters")), true },
        };
    }
}

#include "processor/SavedBlockReader.h"

#include <cstring>

namespace SavedBlockReader
{
    namespace
    {
        constexpr juce::uint32 magic = 0x21324356; // "VC2!" read as a little-endian number

        // Strict UTF-8: every sequence complete, no overlong forms, no surrogates, nothing
        // above U+10FFFF. JUCE keeps the bytes as they are, and its XML reader steps over a
        // character by the bits of its first byte alone, so a broken sequence at the end of the
        // text would carry it past the terminating zero.
        bool isValidUtf8 (const juce::uint8* bytes, size_t size)
        {
            for (size_t index = 0; index < size;)
            {
                const auto lead = bytes[index];

                if (lead < 0x80)
                {
                    ++index;
                    continue;
                }

                const size_t length = lead < 0xc0 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf8 ? 4 : 0;

                if (length == 0 || length > size - index)
                    return false;

                auto codePoint = static_cast<juce::uint32> (lead & (0x7f >> length));

                for (size_t next = 1; next < length; ++next)
                {
                    const auto continuation = bytes[index + next];

                    if ((continuation & 0xc0) != 0x80)
                        return false;

                    codePoint = (codePoint << 6) | (continuation & 0x3fu);
                }

                const juce::uint32 smallestOfLength[] = { 0, 0, 0x80, 0x800, 0x10000 }; // else overlong

                if (codePoint < smallestOfLength[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
                    return false;

                index += length;
            }

            return true;
        }

        juce::String textOf (const void* data, int sizeInBytes)
        {
            if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
                return {};

            const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

            if (length <= 0)
                return {};

            const auto* text = static_cast<const char*> (data) + 8;
            const auto textSize = juce::jmin (sizeInBytes - 8, length);

            // Checked here too, so that a huge block is not copied before it is refused.
            if (textSize > maximumTextSize || ! isValidUtf8 (reinterpret_cast<const juce::uint8*> (text), static_cast<size_t> (textSize)))
                return {};

            return juce::String::fromUTF8 (text, textSize);
        }

        bool hasInstructionAfterDeclaration (const juce::String& text)
        {
            const auto first = text.indexOf ("<?");

            if (first < 0)
                return false;

            const auto firstIsTheDeclaration = text.substring (0, first).trim().isEmpty();
            return ! firstIsTheDeclaration || text.indexOf (first + 2, "<?") >= 0;
        }

        bool hasTooManyTags (const juce::String& text)
        {
            // Valid UTF-8 has no byte of an ASCII character inside another character.
            int tags = 0;

            for (const auto* byte = text.toRawUTF8(); *byte != 0; ++byte)
                if (*byte == '>' && ++tags > maximumTags)
                    return true;

            return false;
        }

        int digitValue (char character, bool hexadecimal)
        {
            if (hexadecimal)
                return juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (character));

            return character >= '0' && character <= '9' ? character - '0' : -1;
        }

        // JUCE writes every character outside printable ASCII as a decimal reference, so these
        // are kept; but one without its ';' at the very end of the text sends the reader past
        // the end, and one that names no character leaves broken UTF-8 behind it.
        bool hasBrokenCharacterReference (const juce::String& text)
        {
            for (const auto* reference = std::strstr (text.toRawUTF8(), "&#"); reference != nullptr;
                 reference = std::strstr (reference + 2, "&#"))
            {
                const auto hexadecimal = reference[2] == 'x' || reference[2] == 'X';
                const auto* digit = reference + (hexadecimal ? 3 : 2);
                juce::uint32 value = 0;
                int digits = 0;

                for (; *digit != ';'; ++digit)
                {
                    const auto next = digitValue (*digit, hexadecimal);

                    if (next < 0 || ++digits > 8)
                        return true;

                    value = value * (hexadecimal ? 16u : 10u) + static_cast<juce::uint32> (next);
                }

                if (digits == 0 || value == 0 || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
                    return true;
            }

            return false;
        }

        bool isRefused (const juce::String& text)
        {
            return text.isEmpty() || text.getNumBytesAsUTF8() > static_cast<size_t> (maximumTextSize)
                || hasTooManyTags (text) || text.containsIgnoreCase ("<!DOCTYPE")
                || hasInstructionAfterDeclaration (text) || hasBrokenCharacterReference (text)
                || text.contains ("base64:");
        }
    }

    std::unique_ptr<juce::XmlElement> readDocument (const void* data, int sizeInBytes)
    {
        const auto text = textOf (data, sizeInBytes);
        return isRefused (text) ? nullptr : juce::parseXML (text);
    }

    bool readsBackOnceSaved (const juce::ValueTree& state)
    {
        const auto xml = state.createXml();
        return xml != nullptr && ! isRefused (xml->toString (juce::XmlElement::TextFormat().singleLine()));
    }
}

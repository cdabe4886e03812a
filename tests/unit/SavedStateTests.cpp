/*
 * Tests the processor's saved state: the layout of the block that getStateInformation writes, that
 * committed fixture blocks and VST3 client streams restore their values, that restore matches
 * elements by id and keeps what it does not know, that malformed blocks change nothing, and that
 * values outside a parameter's range end inside it. The helpers below pass state through the
 * processor's own save and restore calls. They compare parameters by their display text, so a
 * change in either direction is seen. Each test builds fresh processors, and the helpers share no
 * state.
 */
#include "processor/TallowmereAudioProcessor.h"
#include "support/MalformedStateBlocks.h"
#include "support/ParameterRanges.h"
#include "support/StateFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
    using Texts = std::map<juce::String, juce::String>;

    // A fresh block on each call. Some tests call it only for its side effect: the save itself
    // brings the latest parameter values into what gets written.
    juce::MemoryBlock save (TallowmereAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // A copy in a heap allocation of exactly its size, so that AddressSanitizer sees any read past it.
    void restore (TallowmereAudioProcessor& processor, const juce::MemoryBlock& block)
    {
        const auto size = block.getSize();
        // At least one byte, so the allocation is never empty. An empty block is handed over as
        // nullptr with size 0.
        auto exact = std::make_unique<char[]> (juce::jmax<size_t> (size, 1));
        block.copyTo (exact.get(), 0, size);
        processor.setStateInformation (size > 0 ? exact.get() : nullptr, static_cast<int> (size));
    }

    void restoreText (TallowmereAudioProcessor& processor, const juce::String& xml)
    {
        // A document written in a test then takes the same restore path as a block the processor
        // saved.
        restore (processor, MalformedStateBlocks::blockAround (xml));
    }

    // Maps each ranged parameter's ID to its text at its current normalised value. A maximum
    // length of 0 asks for the text uncut. Parameters that are not RangedAudioParameter are
    // skipped.
    Texts texts (TallowmereAudioProcessor& processor)
    {
        Texts result;
        for (auto* p : processor.getParameters())
            if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p))
                result[parameter->paramID] = parameter->getText (parameter->getValue(), 0);
        return result;
    }

    // The fixture's values with every parameter moved away from its default, keyed by ID like
    // texts().
    Texts changedTexts()
    {
        Texts result;
        for (const auto& p : StateFixtures::changedParameters())
            result[p.id] = p.text;
        return result;
    }

    // Each text goes through getValueForText to a normalised value and is set notifying the host,
    // as an edit from outside would be. Every ID must name a parameter of the processor.
    void setTexts (TallowmereAudioProcessor& processor, const Texts& values)
    {
        for (const auto& [id, text] : values)
        {
            auto* parameter = processor.parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->getValueForText (text));
        }
    }

    // The raw value is in plain units, such as drive 6.5, not the normalised 0 to 1.
    float plainValue (TallowmereAudioProcessor& processor, const juce::String& id)
    {
        return processor.parameters.getRawParameterValue (id)->load();
    }

    juce::String xmlText (const juce::MemoryBlock& block)
    {
        // Skips the 8 header bytes (four of magic, four of length) and the trailing zero, hence 9
        // fewer. A 200-byte block gives the 191 characters starting at offset 8.
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, static_cast<int> (block.getSize()) - 9);
    }

    std::unique_ptr<juce::XmlElement> documentOf (const juce::MemoryBlock& block)
    {
        // Null when the bytes do not parse as JUCE's binary XML.
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
    }

    // The id of each child of the root, in document order. A child without an id adds an empty
    // string, and a block that does not parse gives an empty list.
    juce::StringArray savedIds (TallowmereAudioProcessor& processor)
    {
        juce::StringArray ids;
        if (const auto document = documentOf (save (processor)))
            for (const auto* child : document->getChildIterator())
                ids.add (child->getStringAttribute ("id"));
        return ids;
    }

    // The IDs in alphabetical order.
    const juce::StringArray idsInFirstSaveOrder { "channel", "drive", "mix", "noise", "output", "oversample", "type" };
}

TEST (SavedState, BlockLayoutOfANewProcessor)
{
    TallowmereAudioProcessor processor;
    const auto block = save (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    // More than the 9 bytes of header and terminator, so there is some text to check.
    ASSERT_GT (block.getSize(), 9u);

    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (block.getData()), 4), "VC2!");
    // The length field counts the XML text alone: size minus 8 header bytes minus the trailing
    // zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = xmlText (block);
    // The whole document is written on one line, so the text below can be matched exactly.
    EXPECT_FALSE (text.containsAnyOf ("\r\n\t"));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS><PARAM id=\"channel\" value=\"0.0\"/>"));
    EXPECT_TRUE (text.endsWith ("<PARAM id=\"type\" value=\"0.0\"/></PARAMETERS>"));
    EXPECT_EQ (savedIds (processor), idsInFirstSaveOrder);

    // The format is a promise to every saved project: byte for byte what was committed.
    EXPECT_EQ (block, StateFixtures::load (StateFixtures::defaultsBlock()));
}

TEST (SavedState, CommittedBlocksRestoreTheirValues)
{
    // The defaults come from a temporary processor that is destroyed at the end of this statement.
    const auto defaults = texts (*std::make_unique<TallowmereAudioProcessor>());
    // The stream the VST3 client wrote, split into the processor's block and the trailer that
    // follows it.
    const auto stream = StateFixtures::splitClientStream (StateFixtures::load (StateFixtures::vst3BypassedStream()));
    ASSERT_TRUE (stream.hasTrailer);

    // Each case first moves the parameters to values that differ from the ones expected
    // afterwards, so a restore that did nothing fails.
    const struct { const char* name; juce::MemoryBlock block; Texts before, after; } cases[] = {
        { "defaults", StateFixtures::load (StateFixtures::defaultsBlock()), changedTexts(), defaults },
        { "every parameter changed", StateFixtures::load (StateFixtures::changedBlock()), defaults, changedTexts() },
        { "block of the VST3 client's stream", stream.block, defaults, changedTexts() },
        { "whole VST3 client stream, trailer included", StateFixtures::load (StateFixtures::vst3BypassedStream()), defaults, changedTexts() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_GT (c.block.getSize(), 9u);
        TallowmereAudioProcessor processor;
        setTexts (processor, c.before);
        // Confirms the starting values took, so any later change comes from the restore.
        ASSERT_EQ (texts (processor), c.before);

        // The fourth case hands over the whole stream, so restore must stop at the end of its own
        // block and ignore the trailer.
        restore (processor, c.block);
        EXPECT_EQ (texts (processor), c.after);
    }

    // Checks the fixture stream really was saved with the host's bypass on.
    const auto privateData = juce::ValueTree::readFromData (stream.privateData.getData(), stream.privateData.getSize());
    EXPECT_TRUE (static_cast<bool> (privateData.getProperty ("Bypass")));
}

TEST (SavedState, SaveChangeRestoreReturnsEveryValue)
{
    TallowmereAudioProcessor processor;
    setTexts (processor, changedTexts());
    const auto block = save (processor);

    // A third set of values, different from both the defaults and the changed ones for every
    // parameter, so the restore must overwrite each of them.
    setTexts (processor, { { "channel", "71 | 72" }, { "drive", "12.00" }, { "type", "T" }, { "noise", "100.00" },
                           { "output", "-36.00" }, { "oversample", "2x" }, { "mix", "0.00" } });
    restore (processor, block);
    EXPECT_EQ (texts (processor), changedTexts());
    // Plain values are checked too, because equal texts could hide a difference finer than the
    // displayed precision.
    EXPECT_EQ (plainValue (processor, "drive"), 6.5f);
    EXPECT_EQ (plainValue (processor, "channel"), 9.0f);

    // A processor that never held other values reaches the same texts, so the result does not rest
    // on earlier state.
    TallowmereAudioProcessor another;
    restore (another, block);
    EXPECT_EQ (texts (another), changedTexts());
}

TEST (SavedState, ValueSetJustBeforeSavingIsInTheBlock)
{
    TallowmereAudioProcessor processor;
    // A first save, so that any syncing the first save does is out of the way before the value
    // changes.
    save (processor);

    // Nothing runs the parameter state's timer here: the save itself must pick the value up.
    processor.parameters.getParameter ("noise")->setValueNotifyingHost (0.5f);
    const auto document = documentOf (save (processor));
    ASSERT_NE (document, nullptr);
    const auto* noise = document->getChildByAttribute ("id", "noise");
    ASSERT_NE (noise, nullptr);
    // The saved attribute holds the plain value: 0.5 normalised for noise is written as 50.0.
    EXPECT_EQ (noise->getStringAttribute ("value"), "50.0");
}

TEST (SavedState, RestoreMatchesElementsByIdAndKeepsWhatItDoesNotKnow)
{
    TallowmereAudioProcessor processor;
    setTexts (processor, changedTexts());

    // An unknown root attribute, an unknown attribute on a PARAM, a PARAM with no value, an
    // unknown id, a non-PARAM child with a child of its own, and no element for mix.
    restoreText (processor,
                 "<PARAMETERS editorScale=\"2\">"
                 "<PARAM id=\"type\" value=\"1\" colour=\"blue\"/>"
                 "<PARAM id=\"drive\"/>"
                 "<PARAM id=\"sidechain\" value=\"7\"/>"
                 "<PARAM id=\"channel\" value=\"35\"/>"
                 "<PARAM id=\"noise\" value=\"10\"/>"
                 "<PARAM id=\"output\" value=\"-6\"/>"
                 "<PARAM id=\"oversample\" value=\"2\"/>"
                 "<PRESET name=\"Warm bus\"><NOTE text=\"kick &amp; snare\"/></PRESET>"
                 "</PARAMETERS>");

    auto expected = changedTexts();
    expected["type"] = "N";
    expected["drive"] = "0.00";    // no value: the default
    expected["channel"] = "71 | 72";
    expected["noise"] = "10.00";
    expected["output"] = "-6.00";
    expected["oversample"] = "4x";  // mix is missing from the document: it keeps its value
    EXPECT_EQ (texts (processor), expected);

    // The document's order is kept; the parameter it lacked follows. Nothing unknown is lost.
    EXPECT_EQ (savedIds (processor), juce::StringArray ({ "type", "drive", "sidechain", "channel", "noise", "output",
                                                          "oversample", "", "mix" }));
    const auto document = documentOf (save (processor));
    ASSERT_NE (document, nullptr);
    // Everything the processor does not use comes back out on the next save.
    EXPECT_EQ (document->getStringAttribute ("editorScale"), "2");
    EXPECT_EQ (document->getChildByAttribute ("id", "type")->getStringAttribute ("colour"), "blue");
    EXPECT_EQ (document->getChildByAttribute ("id", "sidechain")->getStringAttribute ("value"), "7");
    EXPECT_EQ (document->getChildByAttribute ("id", "mix")->getStringAttribute ("value"), "63.5");
    const auto* preset = document->getChildByName ("PRESET");
    ASSERT_NE (preset, nullptr);
    EXPECT_EQ (preset->getStringAttribute ("name"), "Warm bus");
    ASSERT_NE (preset->getChildByName ("NOTE"), nullptr);
    EXPECT_EQ (preset->getChildByName ("NOTE")->getStringAttribute ("text"), "kick & snare");
}

TEST (SavedState, MalformedBlocksChangeNothingAndReadNoFurtherThanTheirSize)
{
    const auto valid = StateFixtures::load (StateFixtures::changedBlock());
    ASSERT_GT (valid.getSize(), 9u);

    // Each variant is a damaged copy of the valid block. Some damage still leaves it readable, and
    // the applied flag says which.
    for (const auto& c : MalformedStateBlocks::derivedFrom (valid))
    {
        SCOPED_TRACE (c.name);
        TallowmereAudioProcessor processor;
        const auto before = save (processor);

        restore (processor, c.bytes);

        if (c.applied)
        {
            EXPECT_EQ (texts (processor), changedTexts());
        }
        else
        {
            // A refused block leaves both the saved bytes and every value exactly as a new
            // processor has them.
            EXPECT_EQ (save (processor), before);
            EXPECT_EQ (texts (processor), texts (*std::make_unique<TallowmereAudioProcessor>()));
        }
    }

    TallowmereAudioProcessor processor;
    const auto before = save (processor);
    // A negative size and a null pointer with size 0 must both be ignored.
    processor.setStateInformation (valid.getData(), -1);
    processor.setStateInformation (nullptr, 0);
    EXPECT_EQ (save (processor), before);
}

TEST (SavedState, ValuesOutsideTheirRangeEndInsideIt)
{
    // Each document names one parameter; the others keep the values they had (every one changed:
    // drive 6.5, channel 9, type 3, mix 63.5), so a value that cannot be read is seen to leave
    // its parameter alone rather than jump to the default.
    const struct { const char* id; const char* value; float expected; } cases[] = {
        { "drive", "1e9", 12.0f },       { "drive", "-5", 0.0f },        { "drive", "1e400", 12.0f },
        { "drive", "inf", 12.0f },       { "drive", "-inf", 0.0f },      { "drive", "nan", 6.5f },
        { "drive", "-nan", 6.5f },       { "drive", "abc", 0.0f },       { "drive", "", 0.0f },
        { "drive", "6.504", 6.5f },      { "output", "5", 0.0f },        { "output", "-100", -36.0f },
        { "channel", "1e9", 35.0f },     { "channel", "-5", 0.0f },      { "channel", "3.7", 4.0f },
        { "channel", "nan", 9.0f },      { "type", "2.5", 3.0f },        { "type", "9", 4.0f },
        { "type", "nan", 3.0f },         { "oversample", "-1", 0.0f },   { "oversample", "inf", 4.0f },
        { "mix", "1e9", 100.0f },        { "mix", "nan", 63.5f },        { "noise", "1e-50", 0.0f },
        { "drive", "1e999999999", 12.0f },  { "drive", "1e-0000000000002", 0.01f },
        { "drive", "1e2147483648", 6.5f },  { "drive", "1e-9999999999", 6.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = \"" + c.value + "\"");
        TallowmereAudioProcessor processor;
        setTexts (processor, changedTexts());
        save (processor); // leaves no pending write of a value into the tree to hide a stale one

        restoreText (processor, juce::String ("<PARAMETERS><PARAM id=\"") + c.id + "\" value=\"" + c.value + "\"/></PARAMETERS>");
        // The tolerance covers float rounding between the text, the normalised value and the plain
        // one.
        EXPECT_NEAR (plainValue (processor, c.id), c.expected, 1.0e-4f);
        // An empty name means every parameter is within its range.
        EXPECT_EQ (ParameterRanges::firstOutOfRange (processor.parameters), "");

        // Saved again, the document holds what the parameters hold, and restores to the same.
        const auto block = save (processor);
        const auto document = documentOf (block);
        ASSERT_NE (document, nullptr);
        EXPECT_EQ (ParameterRanges::firstOutOfRangeIn (*document, processor.parameters), "");
        TallowmereAudioProcessor reopened;
        restore (reopened, block);
        // What was saved from the clamped values restores to the same texts in a processor that
        // never saw the bad value.
        EXPECT_EQ (texts (reopened), texts (processor));
    }
}

TEST (SavedState, ElementsThatNameAParameterTwiceOrUnderAnotherTag)
{
    const struct { const char* name; const char* children; const char* id; float expected; } cases[] = {
        { "id given twice: the later one counts", "<PARAM id=\"drive\" value=\"3\"/><PARAM id=\"drive\" value=\"9\"/>", "drive", 9.0f },
        { "id given twice, the later one unreadable", "<PARAM id=\"drive\" value=\"3\"/><PARAM id=\"drive\" value=\"nan\"/>", "drive", 6.5f },
        { "another tag naming a parameter", "<KNOB id=\"mix\" value=\"25\"/>", "mix", 25.0f },
        { "another tag naming a parameter, unreadable", "<KNOB id=\"mix\" value=\"nan\"/>", "mix", 63.5f },
        { "value given twice: the first counts", "<PARAM id=\"noise\" value=\"20\" value=\"nan\"/>", "noise", 20.0f },
        { "id given twice in one element: the first counts", "<PARAM id=\"drive\" id=\"mix\" value=\"3\"/>", "drive", 3.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TallowmereAudioProcessor processor;
        setTexts (processor, changedTexts());
        save (processor); // leaves no pending write of a value into the tree to hide a stale one

        // Only the named parameter is checked. The others keep their changed values.
        restoreText (processor, juce::String ("<PARAMETERS>") + c.children + "</PARAMETERS>");
        EXPECT_NEAR (plainValue (processor, c.id), c.expected, 1.0e-4f);
        EXPECT_EQ (ParameterRanges::firstOutOfRange (processor.parameters), "");

        TallowmereAudioProcessor reopened;
        restore (reopened, save (processor));
        EXPECT_EQ (texts (reopened), texts (processor));
    }
}

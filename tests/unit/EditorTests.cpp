/*
 * Checks the editor's layout and looks, and the two-way binding between its controls and the
 * processor's parameters. The knob table pairs each slider, through a member pointer, with its
 * parameter id, so one loop can check every knob. HostNotifications records the parameter index of
 * every change and gesture, showing what a host would be told. EditorTest registers that listener
 * in SetUp and removes it in TearDown, after destroying the editor. Tests call
 * dispatchPendingMessages where asynchronous updates must have arrived before the checks.
 */
#include "processor/ParameterIds.h"
#include "unit/EditorFixture.h"

#include <limits>
#include <vector>

namespace
{
    using Editor = TallowmereAudioProcessorEditor;

    // slider is a member pointer, so the same entry works on any editor instance, including one of
    // a second processor.
    struct Knob
    {
        const char* name;
        juce::Slider Editor::* slider;
        const juce::String& parameterId;
    };

    const std::vector<Knob>& knobs()
    {
        // Built on first call; tests that index the list in parallel with a saved vector rely on
        // this fixed order.
        static const std::vector<Knob> list {
            { "drive", &Editor::driveSlider, driveId },
            { "type", &Editor::typeSlider, typeId },
            { "noise", &Editor::noiseSlider, noiseId },
            { "output", &Editor::outputSlider, outputId },
            { "oversample", &Editor::oversampleSlider, oversampleId },
            { "mix", &Editor::mixSlider, mixId },
        };
        return list;
    }

    // Returns the first Label child, which is where a slider's value box or a combo box's text is
    // found.
    juce::Label* childLabel (juce::Component& component)
    {
        for (auto* child : component.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;

        return nullptr;
    }

    juce::String valueBoxText (juce::Slider& slider)
    {
        auto* label = childLabel (slider);
        // A missing box yields placeholder text, so the comparison fails instead of dereferencing
        // null.
        return label != nullptr ? label->getText() : juce::String ("<no value box>");
    }

    // What a host learns from the processor while the editor works on it.
    struct HostNotifications : juce::AudioProcessorListener
    {
        // Only the index is kept; the tests compare sequences of indices.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.push_back (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begun.push_back (index); }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ended.push_back (index); }

        void clear()
        {
            changed.clear();
            begun.clear();
            ended.clear();
        }

        std::vector<int> changed, begun, ended;
    };

    class EditorTest : public EditorFixture
    {
    protected:
        void SetUp() override
        {
            processor.addListener (&host);
        }

        void TearDown() override
        {
            editor.reset();
            // The listener is removed only after the editor has gone, so nothing the editor does
            // on destruction is missed.
            processor.removeListener (&host);
        }

        HostNotifications host;
    };
}

TEST_F (EditorTest, FixedWindowWithEveryControlInPlace)
{
    EXPECT_TRUE (processor.hasEditor());
    openEditor();

    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 800, 400));
    EXPECT_FALSE (editor->isResizable());

    // Every control must sit at these bounds as a direct, visible child of the editor.
    const struct { juce::Component& control; juce::Rectangle<int> bounds; } layout[] = {
        { editor->channelBox, { 321, 92, 160, 54 } },
        { editor->driveSlider, { 52, 62, 170, 170 } },
        { editor->typeSlider, { 45, 271, 80, 80 } },
        { editor->noiseSlider, { 149, 271, 80, 80 } },
        { editor->outputSlider, { 578, 62, 170, 170 } },
        { editor->oversampleSlider, { 572, 271, 80, 80 } },
        { editor->mixSlider, { 675, 271, 80, 80 } },
    };

    for (const auto& entry : layout)
    {
        EXPECT_EQ (entry.control.getBounds(), entry.bounds) << entry.control.getBounds().toString();
        EXPECT_EQ (entry.control.getParentComponent(), editor.get());
        EXPECT_TRUE (entry.control.isVisible());
    }
}

TEST_F (EditorTest, DropdownLooksAndListsTheThirtySixChannelPairs)
{
    openEditor();
    auto& box = editor->channelBox;

    EXPECT_EQ (&box.getLookAndFeel(), &editor->dropdownLookAndFeel);
    EXPECT_EQ (box.getJustificationType().getFlags(), juce::Justification::centred);

    const auto& look = editor->dropdownLookAndFeel;
    EXPECT_EQ (look.findColour (juce::ComboBox::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (look.findColour (juce::ComboBox::outlineColourId), juce::Colours::black);
    EXPECT_EQ (look.findColour (juce::ComboBox::textColourId), juce::Colours::black);
    EXPECT_EQ (look.findColour (juce::ComboBox::arrowColourId), juce::Colours::black);

    auto* label = childLabel (box);
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (12, 1, 130, 52));
    EXPECT_EQ (label->getFont(), editor->dropdownLookAndFeel.getComboBoxFont (box));

    ASSERT_EQ (box.getNumItems(), 36);

    for (int index = 0; index < 36; ++index)
    {
        // Item i reads "2i+1 | 2i+2", for example "1 | 2" and "71 | 72"; item 9 is expected with a
        // trailing space, "19 | 20 ".
        const auto expected = index == 9 ? juce::String ("19 | 20 ")
                                         : juce::String (2 * index + 1) + " | " + juce::String (2 * index + 2);
        EXPECT_EQ (box.getItemId (index), index + 1);
        EXPECT_EQ (box.getItemText (index), expected) << "item " << index;
    }
}

TEST_F (EditorTest, KnobsAreRotaryDotsWithEditableValueBoxesAbove)
{
    openEditor();

    // The knobs draw with the global default look and feel, which must carry a white thumb and
    // transparent outline and fill.
    const auto& defaultLook = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (defaultLook.findColour (juce::Slider::thumbColourId), juce::Colours::white);
    EXPECT_EQ (defaultLook.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colours::transparentWhite);
    EXPECT_EQ (defaultLook.findColour (juce::Slider::rotarySliderFillColourId), juce::Colours::transparentWhite);

    for (const auto& knob : knobs())
    {
        auto& slider = (*editor).*knob.slider;
        SCOPED_TRACE (knob.name);
        EXPECT_EQ (&slider.getLookAndFeel(), &defaultLook);
        EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxAbove);
        EXPECT_TRUE (slider.isTextBoxEditable());
        EXPECT_EQ (slider.getTextBoxWidth(), 80);
        EXPECT_EQ (slider.getTextBoxHeight(), 20);
        EXPECT_EQ (slider.findColour (juce::Slider::textBoxOutlineColourId), juce::Colours::transparentWhite);

        // A double-click returns the parameter to its default.
        auto* parameter = processor.parameters.getParameter (knob.parameterId);
        EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
        // The double-click value is the parameter's default converted from its 0-to-1 form to the
        // plain range.
        EXPECT_EQ (slider.getDoubleClickReturnValue(), parameter->convertFrom0to1 (parameter->getDefaultValue()));
    }
}

TEST_F (EditorTest, OpeningShowsTheCurrentValuesAndChangesNothing)
{
    // Set before the editor exists, so opening must show these values rather than write its own.
    const struct { const juce::String& id; float value; } values[] = {
        { channelId, 9.0f }, { driveId, 3.5f }, { typeId, 2.0f }, { noiseId, 25.0f },
        { outputId, -6.0f }, { oversampleId, 2.0f }, { mixId, 50.0f },
    };

    for (const auto& entry : values)
        setPlainValue (entry.id, entry.value);

    host.clear();
    openEditor();
    // Delivers queued messages first, so a change the editor made asynchronously while opening
    // would be recorded.
    dispatchPendingMessages();

    EXPECT_TRUE (host.changed.empty()) << host.changed.size() << " parameter changes";
    EXPECT_TRUE (host.begun.empty());
    EXPECT_TRUE (host.ended.empty());

    for (const auto& entry : values)
        EXPECT_EQ (plainValue (entry.id), entry.value) << entry.id;

    // Channel value 9 is selected as item id 10.
    EXPECT_EQ (editor->channelBox.getSelectedId(), 10);
    EXPECT_EQ (editor->channelBox.getText(), "19 | 20 ");

    // Type 2 is shown as "A" and oversample 2 as "4x"; the numeric knobs show two decimals and a
    // unit.
    const struct { juce::Slider& slider; double value; const char* text; } shown[] = {
        { editor->driveSlider, 3.5, "3.50 dB" },
        { editor->typeSlider, 2.0, "A" },
        { editor->noiseSlider, 25.0, "25.00 %" },
        { editor->outputSlider, -6.0, "-6.00 dB" },
        { editor->oversampleSlider, 2.0, "4x" },
        { editor->mixSlider, 50.0, "50.00 %" },
    };

    for (const auto& entry : shown)
    {
        EXPECT_EQ (entry.slider.getValue(), entry.value) << entry.text;
        EXPECT_EQ (valueBoxText (entry.slider), entry.text);
    }
}

TEST_F (EditorTest, ParameterChangesMoveTheirControls)
{
    openEditor();

    setPlainValue (channelId, 35.0f);
    // Channel value 35 becomes item id 36, the last pair.
    EXPECT_EQ (editor->channelBox.getSelectedId(), 36);
    EXPECT_EQ (editor->channelBox.getText(), "71 | 72");

    const struct { const juce::String& id; float value; juce::Slider& slider; const char* text; } cases[] = {
        { driveId, 12.0f, editor->driveSlider, "12.00 dB" },
        { typeId, 4.0f, editor->typeSlider, "T" },
        { noiseId, 0.01f, editor->noiseSlider, "0.01 %" },
        { outputId, -36.0f, editor->outputSlider, "-36.00 dB" },
        { oversampleId, 4.0f, editor->oversampleSlider, "16x" },
        { mixId, 0.0f, editor->mixSlider, "0.00 %" },
    };

    for (const auto& entry : cases)
    {
        setPlainValue (entry.id, entry.value);
        // FLOAT_EQ allows a few ULPs, since values such as 0.01 pass through the normalised range
        // and back.
        EXPECT_FLOAT_EQ (static_cast<float> (entry.slider.getValue()), entry.value) << entry.id;
        EXPECT_EQ (valueBoxText (entry.slider), entry.text);
    }
}

TEST_F (EditorTest, ControlChangesSetTheirParametersAndTellTheHost)
{
    openEditor();
    dispatchPendingMessages();
    host.clear();

    // Choosing a pair is one complete gesture; choosing the selected one again changes nothing.
    editor->channelBox.setSelectedId (10, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (channelId), 9.0f);
    EXPECT_EQ (host.changed, std::vector<int> ({ 0 }));
    EXPECT_EQ (host.begun, std::vector<int> ({ 0 }));
    EXPECT_EQ (host.ended, std::vector<int> ({ 0 }));

    // Reselecting the id already chosen must send no further change.
    editor->channelBox.setSelectedId (10, juce::sendNotificationSync);
    EXPECT_EQ (host.changed.size(), 1u);

    const struct { juce::Slider& slider; double value; const juce::String& id; float expected; } cases[] = {
        { editor->driveSlider, 7.25, driveId, 7.25f },
        { editor->typeSlider, 3.0, typeId, 3.0f },
        { editor->noiseSlider, 40.0, noiseId, 40.0f },
        { editor->outputSlider, -12.5, outputId, -12.5f },
        { editor->oversampleSlider, 1.0, oversampleId, 1.0f },
        { editor->mixSlider, 75.0, mixId, 75.0f },
    };

    for (const auto& entry : cases)
    {
        entry.slider.setValue (entry.value, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (plainValue (entry.id), entry.expected) << entry.id;
    }

    // The host sees indices 0 to 6 in order, so the processor's parameters run channel first and
    // then the knobs in table order.
    EXPECT_EQ (host.changed, std::vector<int> ({ 0, 1, 2, 3, 4, 5, 6 }));
}

TEST_F (EditorTest, ValueThatIsNotANumberLeavesEveryControlAndTheHostAsTheyWere)
{
    openEditor();
    setPlainValue (channelId, 12.0f);
    // Mix gets 30 and every other knob 3, all non-default values, so an unwanted reset would show.
    for (const auto& knob : knobs())
        setPlainValue (knob.parameterId, knob.parameterId == mixId ? 30.0f : 3.0f);
    dispatchPendingMessages();
    host.clear();

    const auto selectedBefore = editor->channelBox.getSelectedId();
    std::vector<double> knobValuesBefore;
    for (const auto& knob : knobs())
        knobValuesBefore.push_back (((*editor).*(knob.slider)).getValue());

    // Every parameter is given a NaN normalised value; neither the dropdown, the knobs nor the
    // host may see a change.
    for (const auto* id : parameterIdsInOrder)
        processor.parameters.getParameter (*id)->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
    dispatchPendingMessages();

    EXPECT_EQ (editor->channelBox.getSelectedId(), selectedBefore);
    for (size_t i = 0; i < knobs().size(); ++i)
        EXPECT_EQ (((*editor).*(knobs()[i].slider)).getValue(), knobValuesBefore[i]) << knobs()[i].name;
    EXPECT_TRUE (host.changed.empty());
}

TEST_F (EditorTest, TypedValuesGoThroughTheParametersOwnTexts)
{
    openEditor();

    // Typed text is parsed by the parameter's own text conversion: "W" gives 3 but "w" gives 0, so
    // case matters; "OFF" gives 0; and "20" is expected to come back as 12 for drive.
    const struct { juce::Slider& slider; const char* typed; double value; } cases[] = {
        { editor->typeSlider, "W", 3.0 },
        { editor->typeSlider, "w", 0.0 },
        { editor->oversampleSlider, "16x", 4.0 },
        { editor->oversampleSlider, "OFF", 0.0 },
        { editor->driveSlider, "6.5 dB", 6.5 },
        { editor->driveSlider, "20", 12.0 },
        { editor->mixSlider, "33 %", 33.0 },
    };

    for (const auto& entry : cases)
        EXPECT_FLOAT_EQ (static_cast<float> (entry.slider.getValueFromText (entry.typed)),
                         static_cast<float> (entry.value)) << entry.typed;
}

TEST_F (EditorTest, EachEditorHasItsOwnDropdownLookAndSharesTheKnobColours)
{
    TallowmereAudioProcessor secondProcessor;
    openEditor();
    // The second editor belongs to its own processor and is owned here through a unique_ptr.
    std::unique_ptr<juce::AudioProcessorEditor> second (secondProcessor.createEditor());
    auto& secondEditor = dynamic_cast<Editor&> (*second);

    // The dropdown look is separate for each editor, while the knobs of both share the default
    // look.
    EXPECT_NE (&secondEditor.channelBox.getLookAndFeel(), &editor->channelBox.getLookAndFeel());
    EXPECT_EQ (&secondEditor.typeSlider.getLookAndFeel(), &editor->typeSlider.getLookAndFeel());

    // Closing one window leaves the other bound to its own processor.
    editor.reset();
    secondEditor.driveSlider.setValue (9.0, juce::sendNotificationSync);
    EXPECT_EQ (secondProcessor.parameters.getRawParameterValue (driveId)->load(), 9.0f);
    // The first processor's drive stays at 0.
    EXPECT_EQ (plainValue (driveId), 0.0f);
}

TEST_F (EditorTest, ReopenedEditorShowsTheValuesLeftBefore)
{
    openEditor();
    // Item id 5 is stored as channel value 4; type 1 must show "N" after reopening.
    editor->channelBox.setSelectedId (5, juce::sendNotificationSync);
    editor->typeSlider.setValue (1.0, juce::sendNotificationSync);
    editor.reset();

    openEditor();
    EXPECT_EQ (editor->channelBox.getSelectedId(), 5);
    EXPECT_EQ (valueBoxText (editor->typeSlider), "N");
    // Closing the first editor leaves the knob colours on the default look as they were set.
    EXPECT_EQ (juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::Slider::rotarySliderFillColourId),
               juce::Colours::transparentWhite);
}

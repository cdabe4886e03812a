#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The channel drop-down's look: a white box with black outline, text and arrow, its text
// moved in from the left edge so that centred pair names sit clear of the box's outline.
class DropdownLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DropdownLookAndFeel();

    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
};

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace qv::orvela
{
/** Where everything of the room editor goes for an editor of a given size: a centred panel, 70 %
    of the width and 90 % of the height but at most 406 px high, with the header strip on top,
    the preview in the left half of the body and the form in the right half. In the form the
    name field sits on top, Cancel and Save at the bottom, and the two sections between them
    share what is left over in three equal gaps. When the panel is too small each height is cut
    to what is left above the button row; no size goes below zero. */
struct RoomEditorLayout
{
    /** The form rows of a section: the preset row first, then one row per slider. */
    static constexpr int dimensionRowCount = 4;
    static constexpr int materialRowCount = 5;
    /** The width of a row's label; the control takes the rest of the row. */
    static constexpr int labelWidth = 60;

    juce::Rectangle<int> panel;
    juce::Rectangle<int> header;
    juce::Rectangle<int> preview;
    juce::Rectangle<int> name;
    /** The hint under the name field: the first of the three gaps. */
    juce::Rectangle<int> nameHint;
    juce::Rectangle<int> dimensionTitle;
    /** Preset, width, height, depth. */
    std::array<juce::Rectangle<int>, dimensionRowCount> dimensionRows;
    /** The 1 px line between the sections. */
    juce::Rectangle<int> divider;
    juce::Rectangle<int> materialTitle;
    /** Material, absorb, damping, scatter, RT60. */
    std::array<juce::Rectangle<int>, materialRowCount> materialRows;
    juce::Rectangle<int> cancel;
    juce::Rectangle<int> save;
};

/** The layout of a room editor of width by height pixels. */
RoomEditorLayout layOutRoomEditor(int width, int height);

/** The label's part of a form row. */
juce::Rectangle<int> rowLabel(juce::Rectangle<int> row);
/** The slider's part of a form row: everything right of the label. */
juce::Rectangle<int> rowSlider(juce::Rectangle<int> row);
/** A preset box's part of a form row: right of the label, 2 px in from the top and bottom. */
juce::Rectangle<int> rowBox(juce::Rectangle<int> row);
} // namespace qv::orvela

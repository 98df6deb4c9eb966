#pragma once

#include <juce_graphics/juce_graphics.h>

/** The widget library's built-in colours.

    Every widget of qv::uicore takes its default colours from here and sets them on itself with
    setColour in its constructor, so an application can restyle a widget by overriding the
    colour ids the widget exposes (see IconButton::ColourIds and the other widgets' blocks).
    Colour-id blocks: each widget class owns 0x2000000 + n * 0x1000 and numbers its ids from 0
    within the block: 1 IconButton, 2 ProgressBar, 3 Keyboard, 4 LevelIndicator, 5 Waveform,
    6 Spinner, 7 WaveformScrollBar.
*/
namespace qv::uicore::Theme
{
/** Progress and level fills, waveform playhead, selection and fades, scroll-bar window, spinner, focused combo outline. */
inline const juce::Colour highlight{0xFFF7AE65};
/** Progress and level tracks. */
inline const juce::Colour background{0xFF053D57};
/** Waveform lines and the scroll bar's overview and selection marks. */
inline const juce::Colour foreground{0xFF97BCC7};
/** Label and combo-box text. */
inline const juce::Colour text{0xFFFFFFFF};
/** The keyboard's overlay on keys whose gesture is sounding. */
inline const juce::Colour playing{0xFF60D184};
/** Icon button fill while off. */
inline const juce::Colour iconFill{0xFF131822};
/** Icon button fill while pressed or toggled on. */
inline const juce::Colour iconFillOn{0xFF182338};
/** Icon button outline while off. */
inline const juce::Colour iconBorder{0xFF2E3949};
/** Icon button outline while pressed or toggled on. */
inline const juce::Colour iconBorderOn{0xFF3A6AD8};
/** Icon colour while off. */
inline const juce::Colour iconColour{0xFF75818F};
/** Icon colour while pressed or toggled on. */
inline const juce::Colour iconColourOn{0xFFD2E6F8};
/** The opacity a disabled control draws at, fill, outline and content alike. */
inline constexpr float disabledAlpha = 0.4f;
/** A 3.5 px stroke with curved joints and rounded ends, for paths drawn in the library's style. */
inline const juce::PathStrokeType stroke{3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
} // namespace qv::uicore::Theme

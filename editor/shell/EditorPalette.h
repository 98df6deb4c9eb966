#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's one dark palette. Every panel, view and the look-and-feel draw with these values,
    so a colour changes in one place. Values are 0xAARRGGBB. */
namespace qv::orvela::EditorPalette
{
/** Window background. */
inline const juce::Colour windowBackground{0xFF0D1016};
/** The window background at alpha 0xCC: what overlays dim the editor with. */
inline const juce::Colour overlayDim{0xCC0D1016};
/** Title bar and its buttons, rotary knob body, waveform background, level-meter track. */
inline const juce::Colour titleBar{0xFF0D1118};
/** Text-editor, linear-slider and scroll-bar backgrounds; inset panel fill. */
inline const juce::Colour inset{0xFF080B10};
/** Panel fill, text buttons, combo boxes, popup menus, slider text boxes. */
inline const juce::Colour panel{0xFF141821};
/** Text button "on" colour and highlighted popup-menu item. */
inline const juce::Colour buttonOn{0xFF182338};
/** Header strips. */
inline const juce::Colour headerStrip{0xFF1A2029};
/** Rotary knob outline. */
inline const juce::Colour knobOutline{0xFF2E3949};
/** Selection blue: slider track, focus outline, pressed and hovered buttons, scroll-bar thumb. */
inline const juce::Colour selection{0xFF3A6AD8};
/** Outlines and separators. */
inline const juce::Colour outline{0xFF3D4A5E};
/** Waveform lines. */
inline const juce::Colour waveformLine{0xFF465262};
/** Text shown where a waveform has no sound to draw. */
inline const juce::Colour waveformPlaceholder{0xFF525C68};
/** Muted text: section titles, combo-box arrow. */
inline const juce::Colour mutedText{0xFF75818F};
/** Accent: tick, caret, slider thumb, waveform marks. */
inline const juce::Colour accent{0xFF7EC8FF};
/** Text. */
inline const juce::Colour text{0xFFCCD4DE};
/** Something the user must put right: a missing sound, a name that will be cut. */
inline const juce::Colour warning{0xFFF2A541};
/** Text selection highlight (selection blue at alpha 0x59). */
inline const juce::Colour textHighlight{0x593A6AD8};
/** Level-meter fill (accent at alpha 0xD9). */
inline const juce::Colour meterFill{0xD97EC8FF};
/** Label background: fully transparent. */
inline const juce::Colour transparent{0x00000000};
} // namespace qv::orvela::EditorPalette

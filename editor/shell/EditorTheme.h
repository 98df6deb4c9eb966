#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the editor's panels share of the theme: colouring functions that give the widget
    library's widgets the editor palette in place of their built-in defaults, and the drawing of
    the standard panel, the inset panel, the header strip and section titles.
    Message thread only; none of them keeps state. */
namespace qv::orvela
{
/** Gives a uicore::Waveform the editor's colours. */
void applyWaveformTheme(juce::Component& waveform);
/** Gives a uicore::WaveformScrollBar the editor's colours. */
void applyScrollBarTheme(juce::Component& scrollBar);
/** Gives a uicore::LevelIndicator the editor's colours. */
void applyLevelIndicatorTheme(juce::Component& levelIndicator);
/** Gives a rotary knob the editor's body, outline, thumb and value-text colours. */
void applyKnobTheme(juce::Component& knob);

/** Section-title style: the embedded font at 14 px with extra kerning 1/9, in muted text. */
void styleSectionTitle(juce::Label& label);

/** The standard panel: a rounded rectangle (corner 6) in the panel colour with a 1 px outline. */
void drawPanel(juce::Graphics& g, juce::Rectangle<int> area);
/** The inset panel: the standard panel's shape and outline, filled with the inset colour. */
void drawInsetPanel(juce::Graphics& g, juce::Rectangle<int> area);
/** A header strip with rounded top corners and a 1 px separator along its bottom edge. */
void drawHeaderStrip(juce::Graphics& g, juce::Rectangle<int> area);
} // namespace qv::orvela

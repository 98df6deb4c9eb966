#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace qv::uicore
{
/** Parses a single-colour SVG icon whose strokes and fills follow "currentColor".
    The current colour is made opaque white, so the drawable can later be recoloured from white
    with replaceDrawableColour. Returns null when the text is not a parseable SVG. */
std::unique_ptr<juce::Drawable> recolourSvgIcon(const char* svg, int size);

/** Recolours every part of a drawable that has colour `last` to `wanted` and remembers `wanted`
    in `last`. Does nothing when the colours are equal or the drawable is null, so calling it on
    every paint costs nothing while the colour stays the same. */
void replaceDrawableColour(juce::Drawable* drawable, juce::Colour& last, juce::Colour wanted);
} // namespace qv::uicore

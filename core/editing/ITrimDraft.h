#pragma once

#include "core/model/GestureTrim.h"

#include <utility>

namespace qv::orvela::core
{

/** The trim editor's working copy: the range and fades being edited and the window of the sound
    shown in the waveform, all fractions 0..1, nothing applied to the gesture until committed.
    Listeners are held in a set and told in pointer order. Message thread. */
class ITrimDraft
{
public:
    /** Told of every change of the view window and of the range. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The view window moved or changed its width. */
        virtual void viewChanged() = 0;
        /** The range changed (by setTrim or loadFrom); the fades are not announced. */
        virtual void trimChanged() {}
    };

    virtual ~ITrimDraft() = default;

    /** Sets the range from two points, each clamped to 0..1, in either order; a change is
        announced through trimChanged (never viewChanged). */
    virtual void setTrim(float a, float b) = 0;
    /** Sets the fades (fractions of the trimmed part); not announced. */
    virtual void setFades(float fadeIn, float fadeOut) = 0;
    /** Shows the window a..b (clamped, either order, at least 0.0002 wide, kept inside 0..1). */
    virtual void setView(float a, float b) = 0;
    /** Halves the window's width about its centre. */
    virtual void zoomIn() = 0;
    /** Doubles the window's width about its centre, pushed back inside 0..1. */
    virtual void zoomOut() = 0;
    /** Moves the window to start, keeping its width and staying inside 0..1. */
    virtual void scrollView(float start) = 0;
    /** True while the window is wider than the narrowest one offered. */
    virtual bool canZoomIn() const = 0;
    /** True while the window shows less than the whole sound. */
    virtual bool canZoomOut() const = 0;
    /** Takes a gesture's range and fades and shows the whole sound; only a change of the range
        is announced (trimChanged), the window's reset is not. */
    virtual void loadFrom(const GestureTrim& trim) = 0;
    /** Start of the range. */
    virtual float getTrimStart() const = 0;
    /** End of the range, never below its start. */
    virtual float getTrimEnd() const = 0;
    /** Fade-in length. */
    virtual float getFadeIn() const = 0;
    /** Fade-out length. */
    virtual float getFadeOut() const = 0;
    /** Start of the view window. */
    virtual float getViewStart() const = 0;
    /** End of the view window. */
    virtual float getViewEnd() const = 0;
    /** A position in the whole sound as a fraction of the view window. */
    virtual float toViewFraction(float x) const = 0;
    /** A fraction of the view window as a position in the whole sound. */
    virtual float fromViewFraction(float x) const = 0;
    /** {start, end} of the range. */
    virtual std::pair<float, float> getTrimRange() const = 0;
    /** True when the range holds more than a point. */
    virtual bool hasSelection() const = 0;
    /** Adds a listener; null is ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core

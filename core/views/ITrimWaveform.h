#pragma once

#include <string>

namespace qv::orvela::core
{

/** The trim editor's zoomed waveform with the selection and its fades. Setters never notify.
    Message thread only. */
class ITrimWaveform
{
public:
    /** Hears the user drag the selection or the fades. Not owned by the waveform. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The selection moved, in fractions of the visible part (during the drag). */
        virtual void selectionChanged(float start, float end) = 0;
        /** The fades moved, in fractions of the selected part (during the drag). */
        virtual void fadesChanged(float fadeIn, float fadeOut) = 0;
    };

    virtual ~ITrimWaveform() = default;

    /** Shows the part start..end (fractions 0..1 of the whole file) of the decoded file. */
    virtual void showSoundfile(const std::string& path, float start, float end) = 0;
    /** Shows nothing. */
    virtual void clear() = 0;
    /** Lets the user drag a selection, or not. */
    virtual void setSelectable(bool selectable) = 0;
    /** Lets the user drag the fades, or not. */
    virtual void setFadesEnabled(bool enabled) = 0;
    /** Shows the selection, in fractions of the visible part. */
    virtual void setSelection(float start, float end) = 0;
    /** Shows the fades, fractions 0..1 of the selected part with fadeIn + fadeOut at most 1. */
    virtual void setFades(float fadeIn, float fadeOut) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core

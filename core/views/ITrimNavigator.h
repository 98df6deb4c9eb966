#pragma once

#include <string>

namespace qv::orvela::core
{

/** The trim editor's overview of the whole file with the lit band of the part the waveform
    shows. Positions are fractions 0..1 of the whole file. Setters never notify.
    Message thread only. */
class ITrimNavigator
{
public:
    /** Hears the user move the band. Not owned by the navigator. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The user moved or resized the lit band. */
        virtual void visibleRangeChanged(float start, float end) = 0;
    };

    virtual ~ITrimNavigator() = default;

    /** Shows the whole decoded file. */
    virtual void showSoundfile(const std::string& path) = 0;
    /** Shows nothing. */
    virtual void clear() = 0;
    /** Places the lit band. */
    virtual void setVisibleRange(float start, float end) = 0;
    /** Shows the trim selection. */
    virtual void setSelection(float start, float end) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core

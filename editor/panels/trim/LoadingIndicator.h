#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** The "Loading sound…" caption laid over a waveform view while its sound is decoded in the
    background, so that an empty view is not mistaken for a missing file. It covers its host,
    follows its size, takes no mouse clicks, and while shown silences the host's own empty-view
    text (the colour id given, if any). Message thread only; the host must outlive it. */
class LoadingIndicator : public juce::Component, private juce::ComponentListener
{
public:
    /** The caption's text. */
    static constexpr const char* caption = "Loading sound\xe2\x80\xa6";

    /** Adds itself, hidden, to host; emptyTextColourId (0 for none) is the host's colour of the
        text it draws with nothing to show. */
    explicit LoadingIndicator(juce::Component& host, int emptyTextColourId = 0);
    /** Puts the host's empty-view text back and leaves the host. */
    ~LoadingIndicator() override;

    LoadingIndicator(const LoadingIndicator&) = delete;
    LoadingIndicator& operator=(const LoadingIndicator&) = delete;

    /** Shows or hides the caption. */
    void setShown(bool shown);

    /** The caption, centred in the muted text colour. */
    void paint(juce::Graphics& g) override;

private:
    void componentMovedOrResized(juce::Component& component, bool moved, bool resized) override;
    void restoreHostText();

    juce::Component& host;
    int emptyTextColourId;
    bool hostTextMuted = false;
    bool hostColourWasSet = false;
    juce::Colour hostColour;
};
} // namespace qv::orvela

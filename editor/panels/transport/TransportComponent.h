#pragma once

#include "uicore/buttons/PlayPauseButton.h"
#include "uicore/buttons/StopButton.h"
#include "uicore/widgets/Label.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace qv::orvela
{
/** The strip a sound is auditioned with: the name of what plays on the left, the playing time on
    the right and play/pause and stop buttons centred between them. A plain view with no
    behaviour: its owner (the gesture editor, the trim editor) builds adapters on the children and
    hands them to its presenters, and destroys those adapters before the transport. The play/pause
    button never flips itself on a click: it shows the pause icon only while a presenter says it
    plays. Neither button takes the keyboard focus. Message thread only. */
class TransportComponent : public juce::Component
{
public:
    /** Builds the four children with empty labels and their default tooltips. */
    TransportComponent();

    /** The label naming what plays ("transportGestureName"). */
    uicore::Label& getNameLabel() noexcept { return nameLabel; }
    /** The "elapsed / total" label ("transportTime"). */
    uicore::Label& getTimeLabel() noexcept { return timeLabel; }
    /** The play/pause button. */
    uicore::PlayPauseButton& getPlayButton() noexcept { return playButton; }
    /** The stop button. */
    uicore::StopButton& getStopButton() noexcept { return stopButton; }

    /** The panel frame over the whole bounds. */
    void paint(juce::Graphics& g) override;

    /** Inside a 6 px margin: the name label on the left and the time label on the right, up to
        120 px each, and the two square buttons, 6 px apart, centred between them (overlapping
        the labels when the middle is too narrow). Any size works; no child gets a negative size. */
    void resized() override;

private:
    uicore::Label nameLabel{"transportGestureName", {}};
    uicore::Label timeLabel{"transportTime", {}};
    uicore::PlayPauseButton playButton;
    uicore::StopButton stopButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TransportComponent)
};
} // namespace qv::orvela

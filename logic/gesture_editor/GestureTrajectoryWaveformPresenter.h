#pragma once

#include "core/factory/IPresenter.h"
#include "core/model/Gesture.h"
#include "core/model/MotionNode.h"
#include "core/values/IValue.h"
#include "core/views/ITrajectoryWaveform.h"

#include <memory>
#include <vector>

namespace qv::orvela::core
{

/** Draws the gesture's sound along its path in the top view: the loudest sample heard at each
    path position, through the motion curve. Recomputed when the dry clip or the motion curve
    changes, from the clip's outline (ClipOutline), which is made once per clip; empty without a
    dry clip. */
class GestureTrajectoryWaveformPresenter : public IPresenter,
                                           public Gesture::Listener,
                                           public IValue<std::vector<MotionNode>>::Listener
{
public:
    /** Registers on the gesture and its motion, then draws the waveform. gesture must outlive
        this. */
    GestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> waveform, Gesture& gesture);
    /** Unregisters from the motion, then from the gesture. */
    ~GestureTrajectoryWaveformPresenter() override;

    GestureTrajectoryWaveformPresenter(const GestureTrajectoryWaveformPresenter&) = delete;
    GestureTrajectoryWaveformPresenter& operator=(const GestureTrajectoryWaveformPresenter&) = delete;

    /** Redraws for the new clip. */
    void dryClipChanged() override;
    /** The render plays no part in the drawing. */
    void renderedClipChanged() override;
    /** Redraws for the new curve. */
    void valueChanged(std::vector<MotionNode> nodes) override;

private:
    void push(const std::vector<MotionNode>& motion);

    std::unique_ptr<ITrajectoryWaveform> waveform;
    Gesture& gesture;
    // The first channel's outline of the dry clip it was made from (weak: a clip freed and another
    // made at its address must not pass for it).
    std::weak_ptr<const AudioClip> outlinedClip;
    std::vector<float> outline;
};

} // namespace qv::orvela::core

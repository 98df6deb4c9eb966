#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IKnob.h"

#include <memory>

namespace qv::orvela::core
{

/** The Doppler knob of the render panel. A change of the Doppler amount re-renders the gesture,
    so the value is written once, when the user lets go of the knob, not at every step of the
    turn. It does not follow the value: a change made elsewhere shows when the inspector is
    built again. Message thread. */
class GestureDopplerKnobPresenter : public IPresenter, public IKnob::Listener
{
public:
    /** Takes the knob; doppler (percent 0..100) must outlive the presenter. Shows it at once. */
    GestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& doppler);
    /** Unregisters from the knob. A turn not yet let go of is not written. */
    ~GestureDopplerKnobPresenter() override;

    GestureDopplerKnobPresenter(const GestureDopplerKnobPresenter&) = delete;
    GestureDopplerKnobPresenter& operator=(const GestureDopplerKnobPresenter&) = delete;

    void valueChanged(float percent) override;
    void dragEnded() override;

private:
    std::unique_ptr<IKnob> knob;
    IValue<float>& doppler;
    float lastReported;
};

} // namespace qv::orvela::core

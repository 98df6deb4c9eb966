#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IKnob.h"

#include <memory>

namespace qv::orvela::core
{

/** The master panel's output gain knob, two-way: turning it sets the room's master gain, and a
    change made elsewhere (a room loaded) moves the knob. Message thread. */
class MasterGainKnobPresenter : public IPresenter, public IKnob::Listener, public IValue<float>::Listener
{
public:
    /** Takes the knob; masterGain (dB) must outlive the presenter. Shows it at once. */
    MasterGainKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& masterGain);
    /** Unregisters from the value, then from the knob. */
    ~MasterGainKnobPresenter() override;

    MasterGainKnobPresenter(const MasterGainKnobPresenter&) = delete;
    MasterGainKnobPresenter& operator=(const MasterGainKnobPresenter&) = delete;

    /** From the knob and from the value alike: store the gain, then show it. */
    void valueChanged(float decibels) override;
    void dragEnded() override;

private:
    std::unique_ptr<IKnob> knob;
    IValue<float>& masterGain;
};

} // namespace qv::orvela::core

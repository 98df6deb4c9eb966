#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/widgets/IKnob.h"

#include <memory>

namespace qv::orvela::core
{

/** One knob of the mix panel (level, low, mid, high or send, in dB). Every step of a turn is
    written at once, so the sound follows the hand; the engine takes gain changes without a
    re-render. The knob shows the value once and then only reports. Message thread. */
class GestureMixKnobPresenter : public IPresenter, public IKnob::Listener
{
public:
    /** Takes the knob; value (dB) must outlive the presenter. Shows it at once. */
    GestureMixKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& value);
    /** Unregisters from the knob. */
    ~GestureMixKnobPresenter() override;

    GestureMixKnobPresenter(const GestureMixKnobPresenter&) = delete;
    GestureMixKnobPresenter& operator=(const GestureMixKnobPresenter&) = delete;

    void valueChanged(float decibels) override;
    void dragEnded() override;

private:
    std::unique_ptr<IKnob> knob;
    IValue<float>& value;
};

} // namespace qv::orvela::core

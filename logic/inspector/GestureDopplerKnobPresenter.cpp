/*
 * Holds back a knob's turns in lastReported and writes the last one to the Doppler value when the
 * drag ends.
 */
#include "logic/inspector/GestureDopplerKnobPresenter.h"

namespace qv::orvela::core
{

GestureDopplerKnobPresenter::GestureDopplerKnobPresenter(std::unique_ptr<IKnob> knobToDrive,
                                                         IValue<float>& dopplerValue)
    : knob(std::move(knobToDrive)),
      doppler(dopplerValue),
      lastReported(dopplerValue.get())
{
    knob->addListener(this);
    knob->setValue(lastReported);
}

GestureDopplerKnobPresenter::~GestureDopplerKnobPresenter()
{
    knob->removeListener(this);
}

void GestureDopplerKnobPresenter::valueChanged(float percent)
{
    lastReported = percent;
}

void GestureDopplerKnobPresenter::dragEnded()
{
    // If no turn was reported, this writes the value read at construction.
    doppler.set(lastReported);
}

} // namespace qv::orvela::core

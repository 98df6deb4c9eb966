#include "logic/inspector/MasterGainKnobPresenter.h"

namespace qv::orvela::core
{

MasterGainKnobPresenter::MasterGainKnobPresenter(std::unique_ptr<IKnob> knobToDrive, IValue<float>& masterGainValue)
    : knob(std::move(knobToDrive)),
      masterGain(masterGainValue)
{
    knob->addListener(this);
    masterGain.addListener(this);
    knob->setValue(masterGain.get());
}

MasterGainKnobPresenter::~MasterGainKnobPresenter()
{
    masterGain.removeListener(this);
    knob->removeListener(this);
}

void MasterGainKnobPresenter::valueChanged(float decibels)
{
    // Equal values and sets made while the value notifies do not notify again, so the value's
    // own notification coming back here ends after one more silent knob update.
    masterGain.set(decibels);
    knob->setValue(decibels);
}

void MasterGainKnobPresenter::dragEnded() {}

} // namespace qv::orvela::core

/*
 * Passes each knob step straight to one mix value, after showing that value once at construction.
 */
#include "logic/inspector/GestureMixKnobPresenter.h"

namespace qv::orvela::core
{

GestureMixKnobPresenter::GestureMixKnobPresenter(std::unique_ptr<IKnob> knobToDrive, IValue<float>& mixValue)
    : knob(std::move(knobToDrive)),
      value(mixValue)
{
    knob->addListener(this);
    knob->setValue(value.get());
}

GestureMixKnobPresenter::~GestureMixKnobPresenter()
{
    knob->removeListener(this);
}

void GestureMixKnobPresenter::valueChanged(float decibels)
{
    value.set(decibels);
}

// Nothing is left to write, since valueChanged() has stored every step.
void GestureMixKnobPresenter::dragEnded() {}

} // namespace qv::orvela::core

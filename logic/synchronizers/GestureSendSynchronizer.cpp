/*
 * Sends a dB value to an ISend port as a linear factor, with construction and changes alike going
 * through retry to pushSend.
 */
#include "logic/synchronizers/GestureSendSynchronizer.h"

#include "core/units/Decibels.h"

namespace qv::orvela::core
{

GestureSendSynchronizer::GestureSendSynchronizer(IValue<float>& sendDecibels, ISend& target, IClock& retryClock)
    : send(sendDecibels),
      target(target),
      retry(retryClock, {[this] { return pushSend(); }})
{
    send.addListener(this);
    retry.postAll();
}

GestureSendSynchronizer::~GestureSendSynchronizer()
{
    send.removeListener(this);
}

void GestureSendSynchronizer::valueChanged(float)
{
    retry.postAll();
}

bool GestureSendSynchronizer::pushSend()
{
    // Reading the value here, not in valueChanged, makes a late retry send the newest level.
    return target.setSendLevel(static_cast<float>(dbToGain(static_cast<double>(send.get()))));
}

} // namespace qv::orvela::core

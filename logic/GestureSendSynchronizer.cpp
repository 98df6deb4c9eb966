/*
 * Sends a decibel level to an ISend as a linear factor, handing pushSend to a clock-driven retry
 * helper as its task.
 */
#include "logic/GestureSendSynchronizer.h"

#include <cmath>

namespace qv::orvela::core
{

GestureSendSynchronizer::GestureSendSynchronizer(IValue<float>& sendDecibels, ISend& target, IClock& retryClock)
    : send(sendDecibels), target(target), retry(retryClock, {[this] { return pushSend(); }})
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
    // Reads the value at push time, not at posting; -20 dB becomes 0.1.
    return target.setSendLevel(static_cast<float>(std::pow(10.0, static_cast<double>(send.get()) / 20.0)));
}

} // namespace qv::orvela::core

#include "logic/GestureSendSynchronizer.h"

#include <cmath>

namespace qv::orvela::core
{

GestureSendSynchronizer::GestureSendSynchronizer(IValue<float>& sendDecibels, ISend& target)
    : send(sendDecibels), target(target)
{
    send.addListener(this);
    valueChanged(send.get());
}

GestureSendSynchronizer::~GestureSendSynchronizer()
{
    send.removeListener(this);
}

void GestureSendSynchronizer::valueChanged(float newSendDecibels)
{
    (void) target.setSendLevel(static_cast<float>(std::pow(10.0, static_cast<double>(newSendDecibels) / 20.0)));
}

} // namespace qv::orvela::core

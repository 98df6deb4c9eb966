/*
 * Turns a gain change into one post; a full ring drops it, even a gain of 0.
 */
#include "audio/engine/MasterGainAdapter.h"

namespace qv::orvela
{

bool MasterGainAdapter::setGain(float gain)
{
    return engine->getCommandQueue().post(audio::EngineCommand::make(audio::EngineCommandCode::SetMasterGain, 0, gain));
}

} // namespace qv::orvela

/*
 * Posts mute changes to the ring; when that is full, a mute is latched but an unmute returns
 * false.
 */
#include "audio/engine/OutputMuteAdapter.h"

namespace qv::orvela
{

bool OutputMuteAdapter::setMuted(bool muted)
{
    return engine->getCommandQueue().post(
        audio::EngineCommand::make(audio::EngineCommandCode::SetOutputMute, 0, muted ? 1.0f : 0.0f));
}

} // namespace qv::orvela

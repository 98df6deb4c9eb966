/*
 * Turns each room dimension, in metres, into one engine command through the shared post, with no
 * clamping on the way. The queue's result goes straight back to the caller, and nothing is stored
 * here.
 */
#include "audio/reverb/ReverbDimensionsAdapter.h"

namespace qv::orvela
{

bool ReverbDimensionsAdapter::setWidth(float widthMetres)
{
    return post(audio::EngineCommandCode::SetRoomWidth, widthMetres);
}

bool ReverbDimensionsAdapter::setHeight(float heightMetres)
{
    return post(audio::EngineCommandCode::SetRoomHeight, heightMetres);
}

bool ReverbDimensionsAdapter::setDepth(float depthMetres)
{
    return post(audio::EngineCommandCode::SetRoomDepth, depthMetres);
}

bool ReverbDimensionsAdapter::post(audio::EngineCommandCode code, float metres)
{
    return engine->getCommandQueue().post(audio::EngineCommand::make(code, 0, metres));
}

} // namespace qv::orvela

/*
 * Turns each acoustics setter into one engine command carrying the value as given, without a range
 * check. The setters share post, which returns the command queue's own result, so a caller has to
 * look at it.
 */
#include "audio/reverb/ReverbAcousticsAdapter.h"

namespace qv::orvela
{

bool ReverbAcousticsAdapter::setAbsorption(float absorption)
{
    return post(audio::EngineCommandCode::SetAbsorption, absorption);
}

bool ReverbAcousticsAdapter::setHfDamping(float hfDamping)
{
    return post(audio::EngineCommandCode::SetHfDamping, hfDamping);
}

bool ReverbAcousticsAdapter::setScattering(float scattering)
{
    return post(audio::EngineCommandCode::SetScattering, scattering);
}

bool ReverbAcousticsAdapter::setRt60(float rt60Seconds)
{
    return post(audio::EngineCommandCode::SetRt60, rt60Seconds);
}

bool ReverbAcousticsAdapter::post(audio::EngineCommandCode code, float value)
{
    return engine->getCommandQueue().post(audio::EngineCommand::make(code, 0, value));
}

} // namespace qv::orvela

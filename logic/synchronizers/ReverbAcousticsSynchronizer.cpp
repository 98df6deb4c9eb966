/*
 * Forwards four float values to an IReverbAcoustics port, one command per value. The constructor
 * and valueChanged both start the whole set through retry, and each command reads its value only
 * when it runs.
 */
#include "logic/synchronizers/ReverbAcousticsSynchronizer.h"

#include <utility>

namespace qv::orvela::core
{

// Inside the lambdas, this-> names the member references; the bare names would be the
// constructor's parameters, which are not captured.
ReverbAcousticsSynchronizer::ReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                                         IValue<float>& scattering, IValue<float>& rt60,
                                                         IReverbAcoustics& acoustics,
                                                         std::unique_ptr<IClock> retryClock)
    : absorption(absorption),
      hfDamping(hfDamping),
      scattering(scattering),
      rt60(rt60),
      acoustics(acoustics),
      clock(std::move(retryClock)),
      retry(*clock, {[this] { return this->acoustics.setAbsorption(this->absorption.get()); },
                     [this] { return this->acoustics.setHfDamping(this->hfDamping.get()); },
                     [this] { return this->acoustics.setScattering(this->scattering.get()); },
                     [this] { return this->acoustics.setRt60(this->rt60.get()); }})
{
    absorption.addListener(this);
    hfDamping.addListener(this);
    scattering.addListener(this);
    rt60.addListener(this);
    retry.postAll();
}

ReverbAcousticsSynchronizer::~ReverbAcousticsSynchronizer()
{
    absorption.removeListener(this);
    hfDamping.removeListener(this);
    scattering.removeListener(this);
    rt60.removeListener(this);
}

void ReverbAcousticsSynchronizer::valueChanged(float)
{
    // The callback doesn't tell which value changed, so a new rt60 alone also reposts the other
    // three.
    retry.postAll();
}

} // namespace qv::orvela::core

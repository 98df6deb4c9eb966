/*
 * Converts between decibels and linear gain.
 */
#include "core/units/Decibels.h"

#include <cmath>

namespace qv::orvela::core
{

double dbToGain(double dB)
{
    return std::pow(10.0, dB / 20.0);
}

double gainToDb(double gain, double floorDb)
{
    // Tested before the logarithm, so zero and negative gains never reach log10.
    if (gain <= dbToGain(floorDb))
        return floorDb;
    return 20.0 * std::log10(gain);
}

} // namespace qv::orvela::core

#pragma once

namespace qv::orvela::core
{

/** Linear gain factor of a level in decibels: 10^(dB / 20). */
double dbToGain(double dB);

/** Level in decibels of a linear gain, 20 * log10(gain), held at floorDb: any gain at or below
    the gain of floorDb (silence included) gives floorDb. */
double gainToDb(double gain, double floorDb);

} // namespace qv::orvela::core

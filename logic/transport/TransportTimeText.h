#pragma once

#include <string>

namespace qv::orvela::core
{

/** A time in seconds as the transport shows it, "mm:ss.hh", rounded to the nearest hundredth
    with halves going up. Minutes are not capped at two digits (6000 s reads "100:00.00");
    negative and undefined times read as zero and times beyond the readout's range as its
    largest value. The text never depends on the user's locale. */
std::string formatTransportTime(float seconds);

} // namespace qv::orvela::core

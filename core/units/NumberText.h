#pragma once

#include <charconv>
#include <string>

namespace qv::orvela::core
{

/** The decimal text of value with the given number of decimals ("%.1f" for fixed and 1), written
    with std::to_chars, which never reads the C locale: a host that switched LC_NUMERIC to a
    comma locale still gets "4.0". Any finite double fits; infinities and NaN read "inf" and
    "nan". */
std::string formatNumber(double value, std::chars_format format, int decimals);

/** formatNumber in fixed notation: formatFixed(4.04, 1) is "4.0". */
std::string formatFixed(double value, int decimals);

} // namespace qv::orvela::core

#pragma once

#include <string>

namespace qv::orvela::core
{

/** A new random (version 4) UUID in its 36-character lower-case text form, such as
    "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47": 122 bits from the operating system's random source,
    so identifiers made on any machine at any time do not collide. Any thread. */
std::string makeUuid();

} // namespace qv::orvela::core

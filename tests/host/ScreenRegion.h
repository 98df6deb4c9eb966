#pragma once

#include <cstdint>

namespace orvela_host_tests
{
/** A checksum of what the screen of the test's display shows in a rectangle (screen
    coordinates): it changes when anything drawn there changes. A host test reads it to wait until
    a plug-in's window, which lives in the plug-in's own copy of the framework, has drawn what an
    input did. Nothing when the display can't be read. */
std::uint64_t screenRegionChecksum(int x, int y, int width, int height);
} // namespace orvela_host_tests

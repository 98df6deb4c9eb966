#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace qv::orvela::core
{

/** The room identifier in a host's saved state. The state is exactly one identifier's UTF-8
    bytes; anything else (a foreign or damaged block, a size that does not say where the block
    ends) gives none, and only the size bytes given are read. Any thread. */
std::optional<std::string> readSavedRoomId(const void* data, std::size_t size);

} // namespace qv::orvela::core

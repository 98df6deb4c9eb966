#pragma once

#include <cstddef>
#include <string>

namespace qv::orvela::core
{

/** The longest start of text that takes at most maxBytes bytes and does not end inside a UTF-8
    character: a text cut to a byte limit stays valid UTF-8 whenever text is. */
std::string utf8Prefix(const std::string& text, std::size_t maxBytes);

} // namespace qv::orvela::core

#pragma once

#include <string>

namespace qv::orvela::core
{

/** True for the six ASCII white-space bytes (blank, tab, line feed, vertical tab, form feed,
    carriage return). Not std::isspace, whose answer follows the locale. */
bool isAsciiBlank(char c) noexcept;

/** text without the ASCII white space at its start and end; bytes of multi-byte UTF-8
    characters are never blanks, so the result is valid UTF-8 whenever text is. */
std::string trimAsciiBlanks(const std::string& text);

} // namespace qv::orvela::core

/*
 * Trims text by moving two indexes inwards and copying what lies between them.
 */
#include "core/units/Blanks.h"

namespace qv::orvela::core
{

bool isAsciiBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trimAsciiBlanks(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // For text of blanks only, begin reaches end, the second loop does not run and the result is
    // empty.
    while (begin < end && isAsciiBlank(text[begin]))
        ++begin;
    while (end > begin && isAsciiBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace qv::orvela::core

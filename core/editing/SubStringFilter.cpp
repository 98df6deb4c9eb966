#include "core/editing/SubStringFilter.h"

#include "core/units/Blanks.h"

namespace qv::orvela::core
{
namespace
{

// Only A to Z are folded: bytes of multi-byte UTF-8 characters must pass through untouched.
std::string lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

std::vector<std::uint32_t> SubStringFilter::filter(const std::vector<std::string>& names,
                                                   const std::string& query) const
{
    const std::string needle = lowered(trimAsciiBlanks(query));
    std::vector<std::uint32_t> matches;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (needle.empty() || lowered(names[i]).find(needle) != std::string::npos)
            matches.push_back(static_cast<std::uint32_t>(i));
    return matches;
}

} // namespace qv::orvela::core

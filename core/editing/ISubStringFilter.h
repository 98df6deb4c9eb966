#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** Matches a search text against a list of names, as the gesture list's search field does.
    Stateless; any thread. */
class ISubStringFilter
{
public:
    virtual ~ISubStringFilter() = default;

    /** The ascending indices of the names that contain the query. The query is trimmed of
        surrounding white space and then taken as one string (inner blanks count); only A to Z
        ignore case, every other byte (UTF-8 included) must match exactly. An empty or
        all-blank query matches every name. */
    virtual std::vector<std::uint32_t> filter(const std::vector<std::string>& names,
                                              const std::string& query) const = 0;
};

} // namespace qv::orvela::core

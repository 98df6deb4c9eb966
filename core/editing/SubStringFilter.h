#pragma once

#include "core/editing/ISubStringFilter.h"

namespace qv::orvela::core
{

/** The name filter of the gesture list. A plain byte search, so that its result does not depend
    on the locale of the machine it runs on. Holds no data. */
class SubStringFilter : public ISubStringFilter
{
public:
    std::vector<std::uint32_t> filter(const std::vector<std::string>& names, const std::string& query) const override;
};

} // namespace qv::orvela::core

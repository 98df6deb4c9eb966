#pragma once

#include <string>

namespace qv::orvela::core
{

/** A text display. Message thread only. */
class ILabel
{
public:
    virtual ~ILabel() = default;

    /** Shows this UTF-8 text. */
    virtual void setText(const std::string& text) = 0;
};

} // namespace qv::orvela::core

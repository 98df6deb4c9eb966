#pragma once

#include "core/views/widgets/IColorable.h"

#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** A playhead colour that records the colours it was given. */
class FakeColorable : public core::IColorable
{
public:
    void setColour(const std::string& argbHex) override
    {
        colour = argbHex;
        colours.push_back(argbHex);
    }

    /** The colour shown now (empty before the first call). */
    const std::string& getColour() const { return colour; }
    /** Every setColour argument, in call order. */
    const std::vector<std::string>& getColours() const { return colours; }

private:
    std::string colour;
    std::vector<std::string> colours;
};

} // namespace qv::orvela::testing

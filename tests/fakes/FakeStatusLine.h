#pragma once

#include "core/views/widgets/IStatusLine.h"

#include <string>

namespace qv::orvela::testing
{

/** A status line that shows every line whole, and remembers which part of it is the name it
    may shorten. */
class FakeStatusLine : public core::IStatusLine
{
public:
    void setText(const std::string& newText) override
    {
        text = newText;
        name.clear();
    }

    void setTextWithName(const std::string& before, const std::string& newName, const std::string& after) override
    {
        text = before + newName + after;
        name = newName;
    }

    /** The whole line shown now (empty before the first text). */
    const std::string& getText() const { return text; }
    /** The part of the line that may be shortened; empty when the line has none. */
    const std::string& getName() const { return name; }

private:
    std::string text;
    std::string name;
};

} // namespace qv::orvela::testing

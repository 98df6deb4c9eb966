#pragma once

#include "core/views/widgets/ILabel.h"

#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** A label that records the texts it was given. */
class FakeLabel : public core::ILabel
{
public:
    void setText(const std::string& newText) override
    {
        text = newText;
        texts.push_back(newText);
    }

    /** The text shown now (empty before the first setText). */
    const std::string& getText() const { return text; }
    /** Every setText argument, in call order. */
    const std::vector<std::string>& getTexts() const { return texts; }

private:
    std::string text;
    std::vector<std::string> texts;
};

} // namespace qv::orvela::testing

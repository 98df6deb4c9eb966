#pragma once

#include "core/views/widgets/IDisabledReason.h"

#include <string>

namespace qv::orvela::testing
{

/** A control's tooltip as the reason last set on it: empty while the control shows its own. */
class FakeDisabledReason : public core::IDisabledReason
{
public:
    void setDisabledReason(const std::string& reason) override { shown = reason; }

    /** The reason shown now. */
    const std::string& getReason() const { return shown; }

private:
    std::string shown;
};

} // namespace qv::orvela::testing

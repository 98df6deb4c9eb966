#pragma once

#include "core/views/widgets/INotice.h"

#include <functional>
#include <string>

namespace qv::orvela::core
{

/** The editor's modal overlay for a yes-or-no question; it can also show a plain notice.
    Message thread only. */
class IConfirmation : public INotice
{
public:
    /** Shows the two-button overlay. The confirm button closes it and then runs onConfirm; the
        cancel button only closes it. onConfirm runs later, never inside this call. */
    virtual void confirm(const std::string& title, const std::string& message, const std::string& confirmText,
                         const std::string& cancelText, std::function<void()> onConfirm) = 0;
};

} // namespace qv::orvela::core

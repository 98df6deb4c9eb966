#pragma once

#include "core/views/widgets/IConfirmation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qv::orvela
{
class ConfirmationComponent;

/** Puts a presenter's questions and notices on a ConfirmationComponent.

    The adapter is owned by the presenter that asks, so it dies with it: an answer given after
    that does nothing, because the callback handed to the overlay runs the presenter's only
    while this adapter lives.
    Message thread only. The component must outlive the adapter. */
class ConfirmationAdapter : public core::IConfirmation
{
public:
    /** Shows its questions and notices on this overlay. */
    explicit ConfirmationAdapter(ConfirmationComponent& overlay);

    ConfirmationAdapter(const ConfirmationAdapter&) = delete;
    ConfirmationAdapter& operator=(const ConfirmationAdapter&) = delete;

    /** Shows the UTF-8 texts as a notice whose single button only closes it. */
    void notify(const std::string& title, const std::string& message, const std::string& buttonText) override;
    /** Hides the last notice this adapter showed, while the overlay still shows it. */
    void withdraw() override;
    /** Shows the UTF-8 texts as a question; onConfirm runs on its confirm button, at most once,
        and never after this adapter has been destroyed. */
    void confirm(const std::string& title, const std::string& message, const std::string& confirmText,
                 const std::string& cancelText, std::function<void()> onConfirm) override;

private:
    ConfirmationComponent* component;
    std::uint64_t lastNotice = 0;
    // Lives exactly as long as the adapter; the overlay's callbacks watch it.
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};
} // namespace qv::orvela

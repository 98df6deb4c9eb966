#pragma once

#include "core/views/widgets/INotice.h"

#include <cstdint>
#include <string>

namespace qv::orvela
{
class ConfirmationComponent;

/** Puts a presenter's one-button notices on a ConfirmationComponent. Use ConfirmationAdapter
    where the presenter also asks questions.
    Message thread only. The component must outlive the adapter. */
class NoticeAdapter : public core::INotice
{
public:
    /** Shows its notices on this overlay. */
    explicit NoticeAdapter(ConfirmationComponent& overlay);

    /** Shows the UTF-8 texts as a notice whose single button only closes it. */
    void notify(const std::string& title, const std::string& message, const std::string& buttonText) override;
    /** Hides the last notice this adapter showed, while the overlay still shows it. */
    void withdraw() override;

private:
    ConfirmationComponent* component;
    std::uint64_t lastShown = 0;
};
} // namespace qv::orvela

#pragma once

#include "core/views/widgets/INotice.h"

#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** A notice overlay that records every notice shown and lets the test press its button. */
class FakeNotice : public core::INotice
{
public:
    /** One notice as it was shown. */
    struct Notice
    {
        std::string title;
        std::string message;
        std::string buttonText;
    };

    void notify(const std::string& title, const std::string& message, const std::string& buttonText) override
    {
        notices.push_back({title, message, buttonText});
        showing = true;
    }

    /** Hides the notice as the real overlay does, if the user has not closed it. */
    void withdraw() override
    {
        withdrawnWhileShowing += showing ? 1 : 0;
        showing = false;
    }

    /** The user presses the button: the overlay closes; nothing is reported. */
    void pressButton() { showing = false; }

    /** How many notices were taken away while they were up. */
    int getWithdrawals() const { return withdrawnWhileShowing; }

    bool isShowing() const { return showing; }
    /** Every notice shown, in order. */
    const std::vector<Notice>& getNotices() const { return notices; }

private:
    bool showing = false;
    int withdrawnWhileShowing = 0;
    std::vector<Notice> notices;
};

} // namespace qv::orvela::testing

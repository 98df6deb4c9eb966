#pragma once

#include <string>

namespace qv::orvela::core
{

/** The editor's modal one-button notice overlay. Nothing is reported back. Message thread only. */
class INotice
{
public:
    virtual ~INotice() = default;

    /** Shows the overlay with a title, a message (line breaks allowed) and one button with
        buttonText; pressing the button only closes it. */
    virtual void notify(const std::string& title, const std::string& message, const std::string& buttonText) = 0;
};

} // namespace qv::orvela::core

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

    /** Takes the last notice this one showed away again, as if its button had been pressed, while
        it is still up: closed by the user, or replaced by anything else shown on the overlay since,
        it stays as it is. For a notice whose news has become untrue. */
    virtual void withdraw() = 0;
};

} // namespace qv::orvela::core

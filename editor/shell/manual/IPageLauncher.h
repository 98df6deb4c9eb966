#pragma once

#include <juce_core/juce_core.h>

namespace qv::orvela
{
/** Shows a written page of the manual to the user, normally in their web browser. The manual
    adapter takes one so that tests can see which page would open without starting a browser.
    Message thread. */
class IPageLauncher
{
public:
    virtual ~IPageLauncher() = default;

    /** Asks the desktop to show page, a file given by its absolute path; true when that request
        could be started (whether a browser then shows it is the desktop's business). */
    virtual bool openPage(const juce::File& page) = 0;
};
} // namespace qv::orvela

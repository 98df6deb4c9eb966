#pragma once

#include "editor/shell/manual/IPageLauncher.h"

#include <string>

namespace qv::orvela
{
/** Opens a page with the desktop's "xdg-open", which hands it to the user's default browser.

    "xdg-open" is looked up in the absolute folders of PATH, as a shell would (relative entries
    are skipped, so the working folder never supplies it), and run directly with the page's path
    as its one argument: no shell parses the path, and the page file itself is never executed.
    The opener runs detached, in a session of its own with no terminal input, the signal mask and
    dispositions it expects, and none of the host's open files; a short-lived intermediate process
    is reaped at once, so neither a zombie nor a waiting thread stays behind, whatever the desktop
    does with the page and however long the browser runs. Message thread.
*/
class XdgOpenPageLauncher : public IPageLauncher
{
public:
    bool openPage(const juce::File& page) override;

    /** The full path of the first executable regular file called name in the absolute folders of
        PATH (the system's default search path when PATH is unset); empty when there is none. */
    static std::string findOnPath(const std::string& name);
};
} // namespace qv::orvela

#pragma once

#include <juce_core/juce_core.h>

namespace qv::orvela
{
/** Finds the folder, private to the current user, into which the manual and the demo sounds are
    written for the browser and the sound importer to read. A fixed folder in the shared temporary
    folder could be planted in advance by another user of the machine (a symbolic link, or a folder
    of theirs) to read, swap or redirect what is written there, so every folder is checked on
    every use, and anything that fails a check is refused, never followed or reused.

    The private folder is $XDG_RUNTIME_DIR when that is an absolute path to a real folder (not a
    link) owned by this user that nobody else may enter; otherwise "orvela-<uid>" in the temporary
    folder ($TMPDIR when absolute, else /tmp), created with mode 0700. An existing "orvela-<uid>"
    is accepted only as a real folder owned by this user, and a mode that lets others in is
    tightened to 0700; the temporary folder around it must be owned by root or this user and, if
    others may write into it, carry the sticky bit, so nobody else can rename ours away. The same
    rules hold for the subfolders below it. Every instance of both deliverables finds the same
    folder. Holds no state; any thread.
*/
class PrivateTempFolder
{
public:
    /** The private folder, or an empty File when no safe one can be had. */
    static juce::File locate();

    /** The subfolder name of the private folder, made ready as above: created 0700 when missing,
        an existing one accepted only as a real folder of this user (mode tightened to 0700). An
        empty File when there is no private folder, the name is not a plain file name, or the
        subfolder is refused. */
    static juce::File subfolder(const juce::String& name);

    /** The subfolder name of parent (a folder this class handed out), made ready as above; an
        empty File when parent is empty, the name is not a plain file name, or it is refused. */
    static juce::File subfolder(const juce::File& parent, const juce::String& name);

    /** The name of the fallback folder in the temporary folder: "orvela-" and the user id. */
    static juce::String getFallbackName();
};
} // namespace qv::orvela

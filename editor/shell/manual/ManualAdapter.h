#pragma once

#include "core/views/IManual.h"
#include "editor/shell/manual/IPageLauncher.h"
#include "platform/AtomicFileWriter.h"

#include <memory>

namespace qv::orvela
{
/** The user manual compiled into the program, written out and shown in the browser: the page
    "index.html" goes into the folder "Orvela Manual" and its screenshots into "images" below it,
    both in the user's private temporary folder (PrivateTempFolder), so nobody else can plant or
    read what the browser is given.

    Every call writes every file anew, each through a temporary file and a rename, and then opens
    the page, but only when this very call has just written it: a page left from an earlier
    build, or one that could not be replaced, is never shown. The result says which page was
    written and whether the desktop took it, so that the caller can tell the user when nothing
    opens. Message thread.
*/
class ManualAdapter : public core::IManual
{
public:
    /** The manual's folder in the private temporary folder. */
    static constexpr const char* folderName = "Orvela Manual";
    /** The screenshots' folder inside the manual's folder, which the page links relatively. */
    static constexpr const char* imagesFolderName = "images";

    /** Shows the page with the desktop's xdg-open. */
    ManualAdapter();
    /** Shows the page with launcher; tests pass one that only records the page. */
    explicit ManualAdapter(std::unique_ptr<IPageLauncher> launcher);
    /** As above, with writes that fail where faults says so; for tests of failed writes. */
    ManualAdapter(std::unique_ptr<IPageLauncher> launcher, AtomicFileWriter::FaultHook faults);
    ~ManualAdapter() override;

    ManualAdapter(const ManualAdapter&) = delete;
    ManualAdapter& operator=(const ManualAdapter&) = delete;

    core::ManualOpening open() override;

private:
    bool write(const juce::File& target, const char* data, int size) const;

    std::unique_ptr<IPageLauncher> launcher;
    AtomicFileWriter writer;
};
} // namespace qv::orvela

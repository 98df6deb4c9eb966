/*
 * Writes the compiled-in manual resources to disk and then hands the page to the launcher. open()
 * prepares the two folders, sorts the files between them by extension, and launches only after the
 * loop, when the pictures have had their turn too.
 */
#include "editor/shell/manual/ManualAdapter.h"

#include "editor/shell/manual/PrivateTempFolder.h"
#include "editor/shell/manual/XdgOpenPageLauncher.h"
#include "uicore/theme/CompiledResources.h"

#include <cstddef>
#include <utility>

namespace qv::orvela
{
ManualAdapter::ManualAdapter() : ManualAdapter(std::make_unique<XdgOpenPageLauncher>()) {}

ManualAdapter::ManualAdapter(std::unique_ptr<IPageLauncher> pageLauncher) : launcher(std::move(pageLauncher)) {}

ManualAdapter::ManualAdapter(std::unique_ptr<IPageLauncher> pageLauncher, AtomicFileWriter::FaultHook faults)
    : launcher(std::move(pageLauncher)),
      writer(std::move(faults))
{
}

ManualAdapter::~ManualAdapter() = default;

core::ManualOpening ManualAdapter::open()
{
    const auto folder = PrivateTempFolder::subfolder(folderName);
    if (folder == juce::File())
        return {};
    // Without an images folder the page still opens; it only lacks its pictures.
    const auto images = PrivateTempFolder::subfolder(folder, imagesFolderName);

    juce::File writtenPage;
    // Entry i of manualResourceNames and entry i of manualFileNames must describe the same file,
    // so both lists need the same order and length.
    for (std::size_t i = 0; i < uicore::manualResourceNames.size(); ++i)
    {
        int size = 0;
        const char* data = uicore::getManualResource(uicore::manualResourceNames[i], size);
        if (data == nullptr)
            continue;
        const juce::String fileName(uicore::manualFileNames[i]);
        const bool isPage = fileName.endsWithIgnoreCase(".html");
        const auto targetFolder = isPage ? folder : images;
        // Only pictures can meet an empty folder here, as open() has already returned if the
        // manual's own folder was refused.
        if (targetFolder == juce::File())
            continue;
        const auto target = targetFolder.getChildFile(fileName);
        // A failed picture is passed over, while a failed index.html leaves writtenPage empty and
        // nothing is launched.
        if (write(target, data, size) && fileName == "index.html")
            writtenPage = target;
    }
    if (writtenPage == juce::File())
        return {};
    const bool shown = launcher->openPage(writtenPage);
    return {writtenPage.getFullPathName().toStdString(), shown};
}

bool ManualAdapter::write(const juce::File& target, const char* data, int size) const
{
    return writer.write(target, [data, size](juce::OutputStream& out)
                        { return out.write(data, static_cast<std::size_t>(size)); });
}
} // namespace qv::orvela

/*
 * Turns the name of a compiled-in sound into a file on disk and a description of its format. The
 * name is looked up, the bytes are written to the private folder, and a reader opened on the
 * written file supplies the rate and channel count. Each step that fails ends the call with the
 * empty result.
 */
#include "editor/shell/manual/SampleContentAdapter.h"

#include "editor/shell/manual/PrivateTempFolder.h"
#include "uicore/theme/CompiledResources.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

namespace qv::orvela
{
SampleContentAdapter::SampleContentAdapter(AtomicFileWriter::FaultHook faults) : writer(std::move(faults)) {}

core::ExtractedSample SampleContentAdapter::extractSample(const std::string& fileName)
{
    const auto& fileNames = uicore::sampleFileNames;
    const auto found =
        std::find_if(fileNames.begin(), fileNames.end(), [&fileName](const char* name) { return fileName == name; });
    if (found == fileNames.end())
        return {};
    int size = 0;
    // The position in sampleFileNames also selects the resource, so the two lists must keep the
    // same order.
    const auto index = static_cast<std::size_t>(std::distance(fileNames.begin(), found));
    const char* data = uicore::getSampleResource(uicore::sampleResourceNames[index], size);
    if (data == nullptr)
        return {};

    const auto folder = PrivateTempFolder::subfolder(folderName);
    if (folder == juce::File())
        return {};
    const auto file = folder.getChildFile(*found);
    const bool written = writer.write(file, [data, size](juce::OutputStream& out)
                                      { return out.write(data, static_cast<std::size_t>(size)); });
    if (!written)
        return {};

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // createReaderFor hands over ownership of the reader, and gives null when no registered format
    // recognises the file.
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return {};
    return {file.getFullPathName().toStdString(), static_cast<float>(reader->sampleRate),
            static_cast<int>(reader->numChannels)};
}
} // namespace qv::orvela

#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_core/juce_core.h>

#include <memory>

namespace qv::orvela
{

/** A stream over a regular file that was opened without ever waiting: a named pipe, socket,
    device or folder in its place (or behind a link there) is refused at once, without being
    opened, instead of stopping the thread in open(), feeding it bytes for ever or resetting the
    device. A link to a regular file reads as the file.
    Every reader of files that come from outside (the rooms folder, a sound chosen or dropped)
    opens them through here rather than through juce::FileInputStream. One thread at a time. */
class RegularFileInput : public juce::InputStream
{
public:
    /** The open file; null when it is missing, unreadable or not a regular file. */
    static std::unique_ptr<RegularFileInput> open(const juce::File& file);

    /** The reader the first of the manager's formats that claims the file's extension and reads
        it makes (as AudioFormatManager::createReaderFor does), over a stream opened by open();
        null when the file is no regular file or no format reads it. The stream is read through
        a buffer of bufferBytes. */
    static std::unique_ptr<juce::AudioFormatReader> createReader(juce::AudioFormatManager& formats,
                                                                 const juce::File& file, int bufferBytes = 1 << 15);

    ~RegularFileInput() override;

    RegularFileInput(const RegularFileInput&) = delete;
    RegularFileInput& operator=(const RegularFileInput&) = delete;

    /** The file's length in bytes when it was opened. */
    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition(juce::int64 newPosition) override;

private:
    RegularFileInput(int descriptor, juce::int64 length);

    int descriptor;
    juce::int64 length;
    juce::int64 position = 0;
};

} // namespace qv::orvela

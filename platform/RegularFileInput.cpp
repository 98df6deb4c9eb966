#include "platform/RegularFileInput.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::orvela
{

std::unique_ptr<RegularFileInput> RegularFileInput::open(const juce::File& file)
{
    const auto path = file.getFullPathName();
    // Asked of the path first (through a link, as the open goes): merely opening a device does
    // harm, as a serial line's control lines toggle (which resets many boards behind it) and a
    // tape rewinds when it is closed, so nothing but a regular file is opened at all.
    struct stat info
    {
    };
    if (::stat(path.toRawUTF8(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    // Something else may be swapped in between the question and the open. Without O_NONBLOCK,
    // open() on a named pipe waits until something writes to it, which may be never; with it the
    // open returns at once, and what the descriptor really is is asked of the descriptor itself.
    const int fd = ::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        return nullptr;
    }
    // A regular file never blocks; the flag goes so that reads behave as they always have.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::unique_ptr<RegularFileInput>(new RegularFileInput(fd, static_cast<juce::int64>(info.st_size)));
}

std::unique_ptr<juce::AudioFormatReader> RegularFileInput::createReader(juce::AudioFormatManager& formats,
                                                                        const juce::File& file, int bufferBytes)
{
    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* format = formats.getKnownFormat(i);
        if (!format->canHandleFile(file))
            continue;
        auto in = open(file);
        if (in == nullptr)
            return nullptr;
        // The reader owns the stream it is given, also when it refuses it.
        if (auto* reader =
                format->createReaderFor(new juce::BufferedInputStream(in.release(), bufferBytes, true), true))
            return std::unique_ptr<juce::AudioFormatReader>(reader);
    }
    return nullptr;
}

RegularFileInput::RegularFileInput(int fd, juce::int64 bytes) : descriptor(fd), length(bytes) {}

RegularFileInput::~RegularFileInput()
{
    ::close(descriptor);
}

juce::int64 RegularFileInput::getTotalLength()
{
    return length;
}

bool RegularFileInput::isExhausted()
{
    return position >= length;
}

int RegularFileInput::read(void* destBuffer, int maxBytesToRead)
{
    if (maxBytesToRead <= 0)
        return 0;
    for (;;)
    {
        const auto got = ::pread(descriptor, destBuffer, static_cast<std::size_t>(maxBytesToRead), position);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return 0;
        position += got;
        return static_cast<int>(got);
    }
}

juce::int64 RegularFileInput::getPosition()
{
    return position;
}

bool RegularFileInput::setPosition(juce::int64 newPosition)
{
    position = juce::jlimit(juce::int64{0}, length, newPosition);
    return true;
}

} // namespace qv::orvela

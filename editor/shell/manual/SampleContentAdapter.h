#pragma once

#include "core/views/ISampleContent.h"
#include "platform/AtomicFileWriter.h"

namespace qv::orvela
{
/** The five demo sounds compiled into the program, written out so that they can be imported
    like any other sound file: the one asked for by its file name ("bee.wav",
    "bouncing-ball.wav", "helicopter.wav", "ocean-waves.wav", "wind-chimes.wav"; exact spelling)
    goes into the folder "Orvela Samples" in the user's private temporary folder
    (PrivateTempFolder), the same folder the manual uses, so nobody else can swap the file between
    its writing and its import.

    Every call writes the file anew, through a temporary file and a rename, reads it back and
    reports its full path, sample rate and channel count. An unknown name, a missing resource, no
    private folder, a failed write or an unreadable file give the empty result (empty path, rate
    0, no channels); nothing is thrown or shown. Message thread.
*/
class SampleContentAdapter : public core::ISampleContent
{
public:
    /** The demo sounds' folder in the private temporary folder. */
    static constexpr const char* folderName = "Orvela Samples";

    /** Writes on the real file system. */
    SampleContentAdapter() = default;
    /** As above, with writes that fail where faults says so; for tests of failed writes. */
    explicit SampleContentAdapter(AtomicFileWriter::FaultHook faults);

    core::ExtractedSample extractSample(const std::string& fileName) override;

private:
    AtomicFileWriter writer;
};
} // namespace qv::orvela

#pragma once

#include "core/editing/SoundfileProblem.h"

#include <optional>
#include <string>

namespace qv::orvela::core
{

class Gesture;
class ITrimDraft;

/** Applies the trim editor's draft to a gesture: writes the new dry file, then sets the trim
    values and the dry clip, then removes the dry file it replaced. Message thread. */
class ITrimCommitter
{
public:
    virtual ~ITrimCommitter() = default;

    /** Nothing when the gesture now has the draft's range and fades and their dry clip. Else why
        the dry file could not be written or read back (the room's copy of the sound can't be
        read, the room's folder can't be written, the write failed): the gesture, its trim
        values, its dry clip and its files are then as they were, and the caller tells the user. */
    virtual std::optional<SoundfileProblem> commit(Gesture& gesture, const std::string& roomId,
                                                   const std::string& samplePath, const ITrimDraft& trimDraft) = 0;
};

} // namespace qv::orvela::core

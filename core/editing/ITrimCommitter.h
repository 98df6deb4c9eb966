#pragma once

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

    /** True when the gesture now has the draft's range and fades and their dry clip. False when
        the dry file could not be written or read back: the gesture, its trim values, its dry
        clip and its files are then as they were, and the caller tells the user. */
    virtual bool commit(Gesture& gesture, const std::string& roomId, const std::string& samplePath,
                        const ITrimDraft& trimDraft) = 0;
};

} // namespace qv::orvela::core

#pragma once

namespace qv::orvela::core
{

/** A synchronizer carries model changes to something that is not a view: the audio engine, the
    render queue, the room lock or the player pool. Like a presenter it works only in its
    constructor, its listener callbacks and its destructor. */
class ISynchronizer
{
public:
    virtual ~ISynchronizer() = default;
};

} // namespace qv::orvela::core

#pragma once

namespace qv::orvela::core
{

/** The "sounding" marks of the on-screen keyboard. Message thread only. */
class IKeyPlaybackIndicator
{
public:
    virtual ~IKeyPlaybackIndicator() = default;

    /** Marks or unmarks the key as sounding. */
    virtual void setKeyPlaying(int key, bool playing) = 0;
};

} // namespace qv::orvela::core

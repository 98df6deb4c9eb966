#pragma once

#include "core/model/SampleData.h"

#include <string>
#include <vector>

namespace qv::orvela::core
{

/** The sound files imported into the room, keyed by their file name in the samples folder
    (compared byte for byte). Sends no notifications. */
class ISamplePool
{
public:
    virtual ~ISamplePool() = default;

    /** Every entry in insertion order. */
    virtual const std::vector<SampleData>& getSamples() const = 0;
    /** The first entry with this uuid; null when there is none. */
    virtual const SampleData* findSample(const std::string& uuid) const = 0;
    /** The entry's channel count; 0 when there is no entry. */
    virtual int getChannelCount(const std::string& uuid) const = 0;
    /** True when the entry has more than one channel. */
    virtual bool isStereo(const std::string& uuid) const = 0;
    /** Appends the entry unless one with the same uuid exists, which is then kept unchanged. */
    virtual void addSample(const SampleData& sample) = 0;
    /** Erases the first entry with this uuid; nothing when there is none. */
    virtual void removeSample(const std::string& uuid) = 0;
    /** Replaces every entry by a copy of samples. */
    virtual void setSamples(const std::vector<SampleData>& samples) = 0;
};

} // namespace qv::orvela::core

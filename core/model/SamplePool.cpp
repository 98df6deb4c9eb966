/*
 * Lookups scan the vector from the front by uuid; the mutators bump ModelChangeCount only after
 * altering it, so a call without effect leaves the count alone.
 */
#include "core/model/SamplePool.h"

#include "core/values/ModelChangeCount.h"

#include <algorithm>

namespace qv::orvela::core
{

const std::vector<SampleData>& SamplePool::getSamples() const
{
    return entries;
}

const SampleData* SamplePool::findSample(const std::string& uuid) const
{
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&uuid](const SampleData& s) { return s.uuid == uuid; });
    return found != entries.end() ? &*found : nullptr;
}

int SamplePool::getChannelCount(const std::string& uuid) const
{
    const SampleData* sample = findSample(uuid);
    // An unknown uuid gives 0, which isStereo then reports as false.
    return sample != nullptr ? sample->numChannels : 0;
}

bool SamplePool::isStereo(const std::string& uuid) const
{
    return getChannelCount(uuid) > 1;
}

void SamplePool::addSample(const SampleData& sample)
{
    // A known uuid keeps its old entry, even when the other fields differ.
    if (findSample(sample.uuid) != nullptr)
        return;
    entries.push_back(sample);
    ModelChangeCount::bump();
}

void SamplePool::removeSample(const std::string& uuid)
{
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&uuid](const SampleData& s) { return s.uuid == uuid; });
    if (found == entries.end())
        return;
    entries.erase(found);
    ModelChangeCount::bump();
}

void SamplePool::setSamples(const std::vector<SampleData>& samples)
{
    // Order counts: the same samples reordered are stored and bump. A NaN rate makes a list
    // unequal even to itself, which the address test covers.
    if (&samples == &entries || samples == entries)
        return;
    entries = samples;
    ModelChangeCount::bump();
}

} // namespace qv::orvela::core

/*
 * Keeps samples in a vector and finds them by uuid, handing out references and pointers into it
 * rather than copies.
 */
#pragma once

#include "core/model/ISamplePool.h"

namespace qv::orvela::core
{

/** The room's sample registry over one vector in insertion order. */
class SamplePool : public ISamplePool
{
public:
    const std::vector<SampleData>& getSamples() const override;
    // Null for an unknown uuid; otherwise the pointer may dangle after a later change to the pool.
    const SampleData* findSample(const std::string& uuid) const override;
    int getChannelCount(const std::string& uuid) const override;
    bool isStereo(const std::string& uuid) const override;
    void addSample(const SampleData& sample) override;
    void removeSample(const std::string& uuid) override;
    void setSamples(const std::vector<SampleData>& samples) override;

private:
    std::vector<SampleData> entries;
};

} // namespace qv::orvela::core

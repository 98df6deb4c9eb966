#pragma once

#include "core/views/ISampleContent.h"

#include <map>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** Demo sound content that answers from a table the test fills; an unknown name gives an empty
    path, as when the real content has no such sound. Records every request. */
class FakeSampleContent : public core::ISampleContent
{
public:
    /** What extractSample returns for fileName from now on. */
    void provide(const std::string& fileName, core::ExtractedSample sample) { samples[fileName] = std::move(sample); }

    core::ExtractedSample extractSample(const std::string& fileName) override
    {
        requests.push_back(fileName);
        const auto found = samples.find(fileName);
        return found != samples.end() ? found->second : core::ExtractedSample{};
    }

    /** Every requested file name, in order. */
    const std::vector<std::string>& getRequests() const { return requests; }

private:
    std::map<std::string, core::ExtractedSample> samples;
    std::vector<std::string> requests;
};

} // namespace qv::orvela::testing

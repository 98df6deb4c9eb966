#pragma once

#include "core/ports/IAudioFileConverter.h"

#include <string>
#include <utility>
#include <vector>

namespace qv::orvela::testing
{

/** A converter that writes nothing: it records every request and answers with the result the
    test set (false by default, as for a file it cannot decode). */
class FakeAudioFileConverter : public core::IAudioFileConverter
{
public:
    /** What convert answers from now on. */
    void setResult(bool succeeds) { result = succeeds; }

    bool convert(const std::string& sourcePath, const std::string& targetPath, const core::ICancellation&) override
    {
        requests.emplace_back(sourcePath, targetPath);
        return result;
    }

    /** Every (source, target) pair asked for, in order. */
    const std::vector<std::pair<std::string, std::string>>& getRequests() const { return requests; }

private:
    bool result = false;
    std::vector<std::pair<std::string, std::string>> requests;
};

} // namespace qv::orvela::testing

#pragma once

#include "core/views/IGestureImports.h"

#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** The cards' importing marks: records every list of importing files. */
class FakeGestureImports : public core::IGestureImports
{
public:
    void setImportingFiles(const std::vector<std::string>& fileNames) override { calls.push_back(fileNames); }

    /** The files shown now (empty before the first call). */
    std::vector<std::string> getFiles() const { return calls.empty() ? std::vector<std::string>{} : calls.back(); }
    /** Every list given, in order. */
    const std::vector<std::vector<std::string>>& getCalls() const { return calls; }

private:
    std::vector<std::vector<std::string>> calls;
};

} // namespace qv::orvela::testing

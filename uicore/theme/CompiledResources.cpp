#include "uicore/theme/CompiledResources.h"

#include <BinaryData.h>

#include <algorithm>
#include <cstring>

namespace qv::uicore
{
namespace
{
// The generated look-up compares name hashes only, so any text whose hash matches would get the
// data. Checking the exact name against the group's list first keeps unlisted names out.
template <std::size_t N>
const char* lookUp(const std::array<const char*, N>& names, const char* name, int& size)
{
    size = 0;
    if (name == nullptr || *name == '\0')
        return nullptr;
    const bool listed = std::any_of(names.begin(), names.end(),
                                    [name](const char* listedName) { return std::strcmp(listedName, name) == 0; });
    if (!listed)
        return nullptr;
    int found = 0;
    const char* data = BinaryData::getNamedResource(name, found);
    if (data == nullptr)
        return nullptr;
    size = found;
    return data;
}
} // namespace

const char* getManualResource(const char* name, int& size)
{
    return lookUp(manualResourceNames, name, size);
}

const char* getSampleResource(const char* name, int& size)
{
    return lookUp(sampleResourceNames, name, size);
}
} // namespace qv::uicore

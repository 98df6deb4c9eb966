#pragma once

#include <string>
#include <vector>

namespace qv::orvela::core
{

/** The gesture cards' sign that a sound file is being imported into them. Message thread only. */
class IGestureImports
{
public:
    virtual ~IGestureImports() = default;

    /** One entry per gesture in collection order: the name of the file being imported into it,
        or empty text when none is; redraws the cards. */
    virtual void setImportingFiles(const std::vector<std::string>& fileNames) = 0;
};

} // namespace qv::orvela::core

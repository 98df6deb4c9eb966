#pragma once

#include <string>

namespace qv::orvela::core
{

/** What became of a request to show the manual. */
struct ManualOpening
{
    /** Full path (UTF-8) of the page just written; empty when it could not be written. */
    std::string pagePath;
    /** True when the desktop was asked to show the page in a browser. */
    bool shown = false;
};

/** The user manual built into the program. Message thread only. */
class IManual
{
public:
    virtual ~IManual() = default;

    /** Writes the manual to its temporary folder and opens its start page in the default
        browser; says where the page is and whether a browser was asked to show it. */
    virtual ManualOpening open() = 0;
};

} // namespace qv::orvela::core

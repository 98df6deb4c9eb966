#pragma once

namespace qv::orvela::core
{

/** The user manual built into the program. Message thread only. */
class IManual
{
public:
    virtual ~IManual() = default;

    /** Writes the manual to its temporary folder and opens its start page in the default browser. */
    virtual void open() = 0;
};

} // namespace qv::orvela::core

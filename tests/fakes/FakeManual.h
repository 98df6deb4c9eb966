#pragma once

#include "core/views/IManual.h"

namespace qv::orvela::testing
{

/** A manual that counts how often it was opened and answers with what the test sets. */
class FakeManual : public core::IManual
{
public:
    core::ManualOpening open() override
    {
        ++openCount;
        return answer;
    }

    int getOpenCount() const { return openCount; }

    /** What every open reports; by default a page that a browser was asked to show. */
    core::ManualOpening answer{"/tmp/Orvela Manual/index.html", true};

private:
    int openCount = 0;
};

} // namespace qv::orvela::testing

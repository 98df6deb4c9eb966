#pragma once

#include "core/views/IManual.h"

namespace qv::orvela::testing
{

/** A manual that counts how often it was opened. */
class FakeManual : public core::IManual
{
public:
    void open() override { ++openCount; }

    int getOpenCount() const { return openCount; }

private:
    int openCount = 0;
};

} // namespace qv::orvela::testing

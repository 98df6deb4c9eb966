#pragma once

#include "core/views/IRoomVisual.h"

namespace qv::orvela::testing
{

/** A drawn room: records its size and the number of calls. */
class FakeRoomVisual : public core::IRoomVisual
{
public:
    void setWidth(float metres) override { record(width, metres); }
    void setHeight(float metres) override { record(height, metres); }
    void setDepth(float metres) override { record(depth, metres); }

    float getWidth() const { return width; }
    float getHeight() const { return height; }
    float getDepth() const { return depth; }
    /** Number of setter calls of all three together. */
    int getCallCount() const { return callCount; }

private:
    void record(float& field, float metres)
    {
        field = metres;
        ++callCount;
    }

    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    int callCount = 0;
};

} // namespace qv::orvela::testing

#pragma once

namespace qv::orvela::core
{

/** What a mouse or state call of the path edit session asks of its view. */
struct TrajectoryEditResult
{
    /** The node list passed in was modified. */
    bool nodesChanged = false;
    /** A series of modifications has ended: the view commits its node list to the model now. */
    bool editFinished = false;
    /** The view must be redrawn. */
    bool repaint = false;

    /** True when all three flags are equal. */
    friend bool operator==(const TrajectoryEditResult& a, const TrajectoryEditResult& b) noexcept
    {
        return a.nodesChanged == b.nodesChanged && a.editFinished == b.editFinished && a.repaint == b.repaint;
    }
};

} // namespace qv::orvela::core

/*
 * Turns the gesture's path, motion, duration and room size into four lines of text for the stats
 * display. Each notification, whichever input it comes from, leads to showStats, which reads all
 * the inputs again and rewrites all four lines. The figures come from computeGestureStats; the
 * helpers here only round them and add units and direction words.
 */
#include "logic/inspector/StatsPresenter.h"

#include "core/trajectory/TrajectoryStats.h"
#include "core/units/NumberText.h"

#include <cmath>
#include <string>

namespace qv::orvela::core
{

namespace
{

std::string formatOneDecimal(float number)
{
    return formatFixed(static_cast<double>(number), 1);
}

// One axis of the centroid, rounded to a tenth first so that the word agrees with the number:
// -0.04 reads "0.0 m right", not "0.0 m left".
std::string formatCentroidPart(float coordinate, const char* negativeWord, const char* positiveWord)
{
    // Worked in tenths: -1.26 becomes -12.6, rounds to -13 and gives -1.3.
    const float rounded = std::roundf(coordinate * 10.0f) / 10.0f;
    // A small negative such as -0.04 rounds to negative zero, which is not below 0.0, so it takes
    // the positive word; fabs then drops the sign, as the word already carries the direction.
    return formatOneDecimal(std::fabs(rounded)) + " m " + (rounded < 0.0f ? negativeWord : positiveWord);
}

} // namespace

StatsPresenter::StatsPresenter(IStatsDisplay& displayToFill, const TrajectoryPath& gesturePath,
                               IValue<std::vector<TrajectoryNode>>& trajectoryValue,
                               IValue<std::vector<MotionNode>>& motionValue, IValue<float>& dryDurationSeconds,
                               IValue<float>& roomWidthMetres, IValue<float>& roomHeightMetres,
                               IValue<float>& roomDepthMetres)
    : display(displayToFill),
      path(gesturePath),
      trajectory(trajectoryValue),
      motion(motionValue),
      dryDuration(dryDurationSeconds),
      width(roomWidthMetres),
      height(roomHeightMetres),
      depth(roomDepthMetres)
{
    trajectory.addListener(this);
    motion.addListener(this);
    dryDuration.addListener(this);
    width.addListener(this);
    height.addListener(this);
    depth.addListener(this);
    showStats();
}

StatsPresenter::~StatsPresenter()
{
    depth.removeListener(this);
    height.removeListener(this);
    width.removeListener(this);
    dryDuration.removeListener(this);
    motion.removeListener(this);
    trajectory.removeListener(this);
}

void StatsPresenter::valueChanged(std::vector<TrajectoryNode>)
{
    showStats();
}

void StatsPresenter::valueChanged(std::vector<MotionNode>)
{
    showStats();
}

// Serves the duration and the three room sizes alike; the argument does not tell which one
// changed, so everything is recomputed.
void StatsPresenter::valueChanged(float)
{
    showStats();
}

void StatsPresenter::showStats()
{
    // The geometry is read from path, not from the trajectory value, which serves here only as the
    // signal that path has changed.
    const GestureStats stats =
        computeGestureStats(path, motion.get(), dryDuration.get(), width.get(), height.get(), depth.get());
    display.setPathLength(formatOneDecimal(stats.pathLength) + " m");
    display.setAscentDescent(formatOneDecimal(stats.ascent) + " m / " + formatOneDecimal(stats.descent) + " m");
    display.setSpeed(formatOneDecimal(stats.averageSpeed) + " / " + formatOneDecimal(stats.peakSpeed) + " m/s");
    // A centroid with x -1.26 and z 0.5 reads "1.3 m left, 0.5 m back"; its height is not shown.
    display.setCentroid(formatCentroidPart(stats.centroid.x, "left", "right") + ", " +
                        formatCentroidPart(stats.centroid.z, "front", "back"));
}

} // namespace qv::orvela::core

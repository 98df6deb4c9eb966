/*
 * Turns two output peaks into meter positions on each clock tick. The shown array carries the
 * positions from one tick to the next, which is what lets a meter fall gradually.
 */
#include "logic/inspector/MasterLevelPresenter.h"

#include "core/units/Decibels.h"

#include <algorithm>

namespace qv::orvela::core
{

namespace
{

// Position of a linear peak on the meter: 0 at the floor and below, 1 at 0 dB and above,
// linear in decibels between.
float meterPosition(float peak, double floorDb)
{
    // With a floor of -60, a level of -30 dB gives (-30 + 60) / 60 = 0.5.
    const double t = (gainToDb(static_cast<double>(peak), floorDb) - floorDb) / -floorDb;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

} // namespace

MasterLevelPresenter::MasterLevelPresenter(std::unique_ptr<ILevelIndicator> left,
                                           std::unique_ptr<ILevelIndicator> right, std::unique_ptr<IClock> tickClock,
                                           IOutputLevel& level)
    : leftMeter(std::move(left)),
      rightMeter(std::move(right)),
      clock(std::move(tickClock)),
      outputLevel(level)
{
    clock->addListener(this);
    updateMeters();
}

MasterLevelPresenter::~MasterLevelPresenter()
{
    clock->removeListener(this);
}

void MasterLevelPresenter::onClockTick()
{
    updateMeters();
}

void MasterLevelPresenter::updateMeters()
{
    for (std::size_t channel = 0; channel < shown.size(); ++channel)
    {
        const float target = meterPosition(outputLevel.getLevel(channel), floorDb);
        // From 1.0 with a target of 0.5, the next position is about 0.992; the max keeps the last
        // step from falling below the target.
        shown[channel] = target >= shown[channel] ? target : std::max(target, shown[channel] - fallPerTick);
    }
    leftMeter->setLevel(shown[0]);
    rightMeter->setLevel(shown[1]);
}

} // namespace qv::orvela::core

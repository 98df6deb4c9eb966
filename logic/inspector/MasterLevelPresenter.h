#pragma once

#include "core/factory/IPresenter.h"
#include "core/ports/IClock.h"
#include "core/ports/IOutputLevel.h"
#include "core/views/widgets/ILevelIndicator.h"

#include <array>
#include <memory>

namespace qv::orvela::core
{

/** The master panel's two output meters. Each tick reads the peak of the host's last block per
    channel and shows it on a -60..0 dB scale; a meter rises at once and falls by at most 1/120
    of its length per tick (about 1.9 s from full to empty at 16 ms). Message thread. */
class MasterLevelPresenter : public IPresenter, public IClock::Listener
{
public:
    /** How far a meter may fall in one tick. */
    static constexpr float fallPerTick = 1.0f / 120.0f;
    /** The level shown as an empty meter; anything quieter reads empty too. */
    static constexpr double floorDb = -60.0;

    /** Takes the meters and the clock; outputLevel must outlive the presenter. Shows the
        current levels at once. */
    MasterLevelPresenter(std::unique_ptr<ILevelIndicator> leftMeter, std::unique_ptr<ILevelIndicator> rightMeter,
                         std::unique_ptr<IClock> clock, IOutputLevel& outputLevel);
    /** Unregisters from the clock. */
    ~MasterLevelPresenter() override;

    MasterLevelPresenter(const MasterLevelPresenter&) = delete;
    MasterLevelPresenter& operator=(const MasterLevelPresenter&) = delete;

    void onClockTick() override;

private:
    void updateMeters();

    std::unique_ptr<ILevelIndicator> leftMeter;
    std::unique_ptr<ILevelIndicator> rightMeter;
    std::unique_ptr<IClock> clock;
    IOutputLevel& outputLevel;
    std::array<float, 2> shown{0.0f, 0.0f};
};

} // namespace qv::orvela::core

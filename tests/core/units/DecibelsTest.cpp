/*
 * Checks the conversion between decibels and linear gain, where 20 dB is a factor of ten, and the
 * floor that the caller gives gainToDb.
 */
#include "core/units/Decibels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qv::orvela::core;

TEST(Decibels, DbToGain)
{
    EXPECT_NEAR(dbToGain(-6.0), 0.501187, 1e-6);
    EXPECT_DOUBLE_EQ(dbToGain(0.0), 1.0);
    EXPECT_NEAR(dbToGain(20.0), 10.0, 1e-12);
    EXPECT_EQ(dbToGain(-std::numeric_limits<double>::infinity()), 0.0);
}

TEST(Decibels, GainToDbHoldsAtTheCallersFloor)
{
    struct Case
    {
        double gain;
        double floorDb;
        double expectedDb;
    };
    // A gain of 0.002 is about -53.98 dB, which passes a floor of -60 but is raised to a floor of
    // -40.
    const Case cases[] = {
        {0.0, -60.0, -60.0},                                                     // silence
        {-0.5, -60.0, -60.0},                                                    // a negative gain has no level either
        {1.0, -60.0, 0.0},        {0.5, -60.0, -6.0206}, {0.0005, -60.0, -60.0}, // below the floor
        {0.002, -60.0, -53.9794}, {0.002, -40.0, -40.0},                         // the same gain under a higher floor
        {2.0, -100.0, 6.0206},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(gainToDb(c.gain, c.floorDb), c.expectedDb, 1e-4) << "gain " << c.gain << " floor " << c.floorDb;
}

TEST(Decibels, RoundTripAboveTheFloor)
{
    // Starts above the floor, since levels below it cannot come back. Steps of 0.5 are exact in
    // binary, so 12.0 is reached.
    for (double dB = -59.0; dB <= 12.0; dB += 0.5)
        EXPECT_NEAR(gainToDb(dbToGain(dB), -60.0), dB, 1e-9);
}

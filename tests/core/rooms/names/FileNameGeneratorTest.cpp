#include "core/rooms/names/FileNameGenerator.h"
#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"
#include "core/model/Gesture.h"
#include "core/model/RoomModel.h"
#include "fakes/CoreJsonSerializer.h"

#include <gtest/gtest.h>

#include <limits>

// Its own namespace keeps the using-directive from the other test files compiled in the same
// batch, whose fixtures share names with the core's classes.
namespace file_name_generator_test
{

using namespace qv::orvela::core;

namespace
{

// The gesture and room whose names are known: sound "abc" on key 60, untrimmed, one node at
// the origin, default curves and options, in a 12 m cube with absorption 0.
class RenderName : public ::testing::Test
{
protected:
    RenderName()
    {
        gesture.getSoundfile().set("abc");
        gesture.getTrajectory().set({TrajectoryNode{}});
        room.getAbsorption().set(0.0f);
    }

    std::string name() { return generator.makeRenderFileName(gesture, room); }

    FileNameGenerator generator;
    Gesture gesture{"any name", 60};
    RoomModel room{std::make_unique<qv::orvela::test::CoreJsonSerializer>()};
};

} // namespace

TEST(FileNameGenerator, DryNamesMatchKnownHashes)
{
    FileNameGenerator generator;
    EXPECT_EQ(generator.makeDryFileName("abc", 60, 0.0f, 1.0f, 0.0f, 0.0f), "448bb4b88cdeda06.wav");
    EXPECT_EQ(generator.makeDryFileName("", 0, 0.0f, 1.0f, 0.0f, 0.0f), "660524726b843bf8.wav");
    EXPECT_NE(generator.makeDryFileName("abc", 60, -0.0f, 1.0f, 0.0f, 0.0f), "448bb4b88cdeda06.wav");
    EXPECT_NE(generator.makeDryFileName("abc", 61, 0.0f, 1.0f, 0.0f, 0.0f), "448bb4b88cdeda06.wav");
}

TEST_F(RenderName, MatchesKnownHashes)
{
    EXPECT_EQ(name(), "5b8b3c9d4dcc03a1.wav");
    room.getAbsorption().set(0.2f);
    EXPECT_EQ(name(), "629903fcb948d6a6.wav");
    room.getAbsorption().set(-0.0f);
    EXPECT_EQ(name(), "5b8b3c9d4dcc03a1.wav") << "-0 equals 0 and adds no bytes";
    room.getAbsorption().set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(name(), "5b8b3c9d4dcc03a1.wav");
}

// A render of a large room made while every render ended 68 blocks after its sound was cut off
// before its farthest echoes: its old name must not find it again.
TEST_F(RenderName, ARoomWhoseTailOutgrewTheOldOneNamesItsRendersAnew)
{
    room.getWidth().set(30.0f);
    room.getHeight().set(30.0f);
    room.getDepth().set(30.0f);
    EXPECT_NE(name(), "dd36e11495e0d5f1.wav") << "the name its render had while the tail was 68 blocks";
    room.getWidth().set(20.0f);
    room.getHeight().set(3.0f);
    room.getDepth().set(20.0f);
    EXPECT_EQ(name(), "eb7ed32180670fb6.wav") << "a room the old tail covered keeps its renders";
}

TEST_F(RenderName, IgnoresWhatTheRenderDoesNotDependOn)
{
    const std::string before = name();
    const std::string dryBefore = generator.makeDryFileName("abc", 60, 0.0f, 1.0f, 0.0f, 0.0f);
    gesture.getName().set("renamed");
    gesture.getColour().set("ff4fc3f7");
    gesture.getMix().send->set(-20.0f);
    gesture.getMix().gain->set(6.0f);
    room.getRt60().set(3.0f);
    room.getHfDamping().set(0.9f);
    room.getScattering().set(0.1f);
    room.getMasterGain().set(-10.0f);
    EXPECT_EQ(name(), before);

    room.getDepth().set(13.0f);
    EXPECT_NE(name(), before);
    EXPECT_EQ(generator.makeDryFileName("abc", 60, 0.0f, 1.0f, 0.0f, 0.0f), dryBefore);
}

TEST_F(RenderName, CurvesAndOptionsCountOnlyWhenTheyDifferFromTheirDefaults)
{
    const std::string before = name();
    gesture.getMotion().set({{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}});
    const std::string threeNodes = name();
    EXPECT_NE(threeNodes, before);
    gesture.getMotion().set(makeDefaultMotion());
    EXPECT_EQ(name(), before);

    gesture.getStereoWidth().set({{0.0f, 10.0f}, {1.0f, 0.0f}});
    EXPECT_NE(name(), before);
    gesture.getStereoWidth().set(makeDefaultStereoWidth());

    gesture.getRenderOptions().doppler->set(99.0f);
    EXPECT_NE(name(), before);
    gesture.getRenderOptions().doppler->set(100.0f);
    gesture.getRenderOptions().fourthOrder->set(true);
    EXPECT_NE(name(), before);
    gesture.getRenderOptions().fourthOrder->set(false);
    EXPECT_EQ(name(), before);

    gesture.getTrajectory().set({TrajectoryNode{{}, {}, {}, true, false}});
    EXPECT_NE(name(), before);
}

} // namespace file_name_generator_test

/*
 * Checks that the Factory creates a proper observable value for each type requested here. Each
 * value goes through expectFreshValue, which tests its type and initial content and then uses a
 * ValueChangeRecorder to see which sets are announced. A last test confirms that two values with
 * equal content share no state.
 */
#include "logic/factory/Factory.h"
#include "core/values/Value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Keeps the announced values in order of arrival, so a test can check both how many notifications
// came and what they carried.
template <typename T>
class ValueChangeRecorder : public IValue<T>::Listener
{
public:
    void valueChanged(T newValue) override { received.push_back(std::move(newValue)); }
    std::vector<T> received;
};

// Every created value must be the core's Value<T>, hold its initial value and behave as an
// observable value (notify on a change, ignore an equal set).
template <typename T>
void expectFreshValue(std::unique_ptr<IValue<T>> value, const T& initial, const T& other)
{
    // A fatal failure leaves this helper only; the calling test carries on with its next value
    // type.
    ASSERT_NE(value, nullptr);
    EXPECT_NE(dynamic_cast<Value<T>*>(value.get()), nullptr);
    EXPECT_TRUE(value->get() == initial);

    ValueChangeRecorder<T> listener;
    value->addListener(&listener);
    // The equal set must stay silent and the second must notify, which leaves exactly one entry.
    // This works only if the caller passes an initial and an other that differ.
    value->set(initial);
    value->set(other);
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_TRUE(listener.received[0] == other);
    // The recorder is a local and is destroyed before the value parameter, so it is unregistered
    // first.
    value->removeListener(&listener);
}

} // namespace

TEST(Factory, CreatesEveryValueTypeWithItsInitialValue)
{
    Factory factory;
    IFactory& f = factory;
    const std::vector<TrajectoryNode> path{{{0.1f, 0.0f, 0.2f}, {}, {}, true, false}};

    expectFreshValue<bool>(f.createBoolValue(true), true, false);
    expectFreshValue<std::optional<std::string>>(f.createOptionalStringValue("room"), std::string("room"),
                                                 std::nullopt);
    expectFreshValue<std::optional<int>>(f.createOptionalIntValue(std::nullopt), std::nullopt, 4);
    // 1 << 40 does not fit in 32 bits, so an index narrowed on its way through the factory would
    // fail the comparison.
    expectFreshValue<std::optional<std::uint64_t>>(f.createOptionalIndexValue(std::uint64_t{1} << 40),
                                                   std::uint64_t{1} << 40, std::uint64_t{0});
    expectFreshValue<RoomMode>(f.createRoomModeValue(RoomMode::RoomSettings), RoomMode::RoomSettings,
                               RoomMode::NewRoom);
    expectFreshValue<ViewMode>(f.createViewModeValue(ViewMode::Observe), ViewMode::Observe, ViewMode::Edit);
    expectFreshValue<SubEditorTab>(f.createSubEditorTabValue(SubEditorTab::StereoWidth), SubEditorTab::StereoWidth,
                                   SubEditorTab::Motion);
    expectFreshValue<float>(f.createFloatValue(-3.5f), -3.5f, 6.0f);
    expectFreshValue<std::string>(f.createStringValue("ff9e9e9e"), std::string("ff9e9e9e"), std::string());
    expectFreshValue<int>(f.createIntValue(127), 127, 0);
    expectFreshValue<std::vector<TrajectoryNode>>(f.createTrajectoryNodesValue(path), path, {});
    expectFreshValue<std::vector<MotionNode>>(f.createMotionNodesValue({{0.0f, 0.0f}, {1.0f, 1.0f}}),
                                              {{0.0f, 0.0f}, {1.0f, 1.0f}}, {{0.0f, 1.0f}});
    expectFreshValue<std::vector<WidthNode>>(f.createWidthNodesValue({}), {}, {{0.5f, 30.0f}});
}

TEST(Factory, ValuesFromAnyFactoryAreIndependent)
{
    // Each temporary Factory is gone at the end of its statement, so the values must live on
    // without the factory that made them.
    auto a = Factory().createFloatValue(1.0f);
    auto b = Factory().createFloatValue(1.0f);
    ValueChangeRecorder<float> listener;
    b->addListener(&listener);

    a->set(2.0f);
    EXPECT_EQ(b->get(), 1.0f);
    EXPECT_TRUE(listener.received.empty());
    b->removeListener(&listener);
}

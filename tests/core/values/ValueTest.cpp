/*
 * Pins down how an observable value behaves: when a set counts as a change, which listeners hear
 * of it and in what order, and what happens when one of them interferes halfway through a pass.
 * The tests register recording listeners by address, call set, then compare the logs with the
 * expected calls. Hooks run inside valueChanged, so the order of registration decides who has
 * already been called when a hook removes, adds, writes, destroys or throws.
 */
#include "core/values/Value.h"
#include "core/model/MotionNode.h"
#include "core/model/TrajectoryNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Records every notification it receives; an optional hook runs inside valueChanged so a test
// can make the listener misbehave at exactly that moment.
template <typename T>
class NotificationLog : public IValue<T>::Listener
{
public:
    void valueChanged(T newValue) override
    {
        // Recorded before the hook runs, so the log keeps the value even if the hook throws or
        // destroys the Value that is calling.
        received.push_back(newValue);
        // Calling an empty std::function would throw std::bad_function_call, so a listener without
        // a hook only records.
        if (onChange)
            onChange(newValue);
    }

    std::vector<T> received;
    std::function<void(const T&)> onChange;
};

// Writes the order in which several listeners were called into one shared log.
class OrderListener : public IValue<int>::Listener
{
public:
    OrderListener(std::vector<int>& sharedLog, int listenerId) : log(sharedLog), id(listenerId) {}
    void valueChanged(int) override { log.push_back(id); }

private:
    // Held by reference so that several listeners append to one vector, which must outlive them.
    std::vector<int>& log;
    int id;
};

// Gives all three points of the node the same position and clears both flags, so two nodes built
// here differ only through x and z.
TrajectoryNode nodeAt(float x, float z)
{
    return TrajectoryNode{{x, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, z}, false, false};
}

} // namespace

TEST(Value, StoresAndNotifiesOnlyOnChange)
{
    Value<int> value(3);
    NotificationLog<int> listener;
    value.addListener(&listener);
    EXPECT_TRUE(listener.received.empty()) << "registering must not replay the current value";

    value.set(3);
    EXPECT_TRUE(listener.received.empty());

    value.set(7);
    value.set(7);
    value.set(-1);
    // Of the four calls, 3 over 3 and the second 7 are equal to the stored value, which leaves 7
    // and -1.
    EXPECT_EQ(listener.received, (std::vector<int>{7, -1}));
    EXPECT_EQ(value.get(), -1);
}

TEST(Value, StoresNewValueWithoutListeners)
{
    Value<std::string> value("Studio");
    value.set("Cathedral");
    EXPECT_EQ(value.get(), "Cathedral");
}

TEST(Value, FloatNaNAlwaysCountsAsChange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Value<float> value(0.5f);
    NotificationLog<float> listener;
    value.addListener(&listener);

    // NaN compares unequal even to itself, so the second set is a change too. For the same reason
    // the checks below use isnan, as an equality check would fail.
    value.set(nan);
    value.set(nan);
    ASSERT_EQ(listener.received.size(), 2u);
    EXPECT_TRUE(std::isnan(listener.received[1]));
    EXPECT_TRUE(std::isnan(value.get()));
}

TEST(Value, FloatNegativeZeroOverPositiveZeroIsNoChange)
{
    Value<float> value(0.0f);
    NotificationLog<float> listener;
    value.addListener(&listener);

    // -0.0f == 0.0f holds, so the set is dropped as equal; only the sign bit can show which zero
    // is stored.
    value.set(-0.0f);
    EXPECT_TRUE(listener.received.empty());
    EXPECT_FALSE(std::signbit(value.get())) << "the stored +0 must stay";
}

TEST(Value, OptionalEquality)
{
    Value<std::optional<std::string>> value(std::nullopt);
    NotificationLog<std::optional<std::string>> listener;
    value.addListener(&listener);

    value.set(std::nullopt);            // empty over empty: equal
    value.set(std::string());           // engaged empty text differs from no value
    value.set(std::string());           // same contents: equal
    value.set(std::string("ab\0c", 4)); // compared by length and bytes, not as C text
    value.set(std::string("ab\0d", 4));
    value.set(std::nullopt);

    // Six calls give four changes: the empty text, the two four-byte texts and the final nullopt.
    // Building those texts without a length would stop at the zero byte and make both "ab".
    ASSERT_EQ(listener.received.size(), 4u);
    EXPECT_EQ(listener.received[0], std::optional<std::string>(""));
    EXPECT_EQ(listener.received[2], std::optional<std::string>(std::string("ab\0d", 4)));
    EXPECT_EQ(listener.received[3], std::nullopt);
}

TEST(Value, NodeVectorsCompareElementByElement)
{
    const std::vector<TrajectoryNode> path{nodeAt(0.0f, -0.5f), nodeAt(0.5f, 0.5f)};
    Value<std::vector<TrajectoryNode>> value(path);
    NotificationLog<std::vector<TrajectoryNode>> listener;
    value.addListener(&listener);

    value.set(path);
    EXPECT_TRUE(listener.received.empty()) << "an equal copy must not notify";

    auto flagged = path;
    // One flag on one node changes while all coordinates stay equal, so the comparison has to
    // cover the flags as well.
    flagged[1].handleOutCustomised = true;
    value.set(flagged);
    ASSERT_EQ(listener.received.size(), 1u);
    EXPECT_TRUE(listener.received[0][1].handleOutCustomised);

    auto reordered = std::vector<TrajectoryNode>{flagged[1], flagged[0]};
    value.set(reordered);
    EXPECT_EQ(listener.received.size(), 2u) << "order matters";

    reordered.pop_back();
    value.set(reordered);
    EXPECT_EQ(listener.received.size(), 3u) << "a shorter list differs";
}

TEST(Value, MotionVectorWithNaNNeverEqual)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<MotionNode> curve{{0.0f, 0.0f}, {1.0f, nan}};
    Value<std::vector<MotionNode>> value(curve);
    NotificationLog<std::vector<MotionNode>> listener;
    value.addListener(&listener);

    // The vector is set over its own copy, yet the NaN in the second node makes that element
    // unequal, so one notification is expected.
    value.set(curve);
    EXPECT_EQ(listener.received.size(), 1u);
}

TEST(Value, ListenersRegisterAsAnOrderedSet)
{
    std::vector<int> log;
    OrderListener first(log, 1), second(log, 2), third(log, 3);
    Value<int> value(0);
    value.addListener(&second);
    value.addListener(&first);
    value.addListener(nullptr);
    value.addListener(&third);
    // A repeated registration neither adds a second call nor moves the listener: the log reads 2,
    // 1, 3, not 2, 1, 3, 2 or 1, 3, 2.
    value.addListener(&second);

    value.set(1);
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));

    log.clear();
    // Never registered, so removing it must leave the others alone, as must removing null.
    OrderListener stranger(log, 9);
    value.removeListener(&stranger);
    value.removeListener(nullptr);
    value.removeListener(&first);
    value.set(2);
    EXPECT_EQ(log, (std::vector<int>{2, 3}));
}

TEST(Value, SetFromInsideListenerStoresWithoutSecondPass)
{
    Value<int> value(0);
    NotificationLog<int> before, writer, after;
    writer.onChange = [&](const int& v)
    {
        // The condition limits the nested write to the first pass; without it the later set(6)
        // would be overwritten with 5 as well.
        if (v == 1)
            value.set(5);
    };
    value.addListener(&before);
    value.addListener(&writer);
    value.addListener(&after);

    // The pass hands 1 to before and to writer, whose nested set only stores 5; the outer pass
    // then goes on and gives after the 5.
    value.set(1);

    EXPECT_EQ(value.get(), 5);
    EXPECT_EQ(before.received, (std::vector<int>{1})) << "earlier listeners are not called again";
    EXPECT_EQ(writer.received, (std::vector<int>{1})) << "the writer is not told of its own write";
    EXPECT_EQ(after.received, (std::vector<int>{5})) << "later listeners read the newest value";

    value.set(6);
    EXPECT_EQ(before.received.back(), 6) << "the value must leave the notifying state";
}

TEST(Value, ListenerRemovedDuringPassIsNotCalled)
{
    Value<int> value(0);
    NotificationLog<int> remover, self, victim, last;
    // The victim is registered behind the remover, so it is still waiting for its call when it is
    // removed.
    remover.onChange = [&](const int&) { value.removeListener(&victim); };
    self.onChange = [&](const int&) { value.removeListener(&self); };
    value.addListener(&remover);
    value.addListener(&self);
    value.addListener(&victim);
    value.addListener(&last);

    value.set(1);
    EXPECT_TRUE(victim.received.empty());
    EXPECT_EQ(self.received.size(), 1u);
    EXPECT_EQ(last.received.size(), 1u) << "removal must not skip the listeners after it";

    // The remover's hook runs again here and removes a victim that is already gone, which must
    // have no effect.
    value.set(2);
    EXPECT_EQ(self.received.size(), 1u);
    EXPECT_EQ(last.received.size(), 2u);
}

// Under AddressSanitizer this fails if the pass calls or even reads a destroyed listener.
TEST(Value, ListenerDestroyedDuringPassIsNeverTouched)
{
    Value<int> value(0);
    auto doomed = std::make_unique<NotificationLog<int>>();
    NotificationLog<int> killer, survivor;
    killer.onChange = [&](const int&)
    {
        // Deregistration has to come first: after reset, get would return null and the value would
        // keep the address of a destroyed listener.
        value.removeListener(doomed.get());
        doomed.reset();
    };
    value.addListener(&killer);
    value.addListener(doomed.get());
    value.addListener(&survivor);

    value.set(1);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(survivor.received, (std::vector<int>{1}));
}

TEST(Value, ListenerAddedDuringPassJoinsFromNextPass)
{
    Value<int> value(0);
    NotificationLog<int> adder, latecomer;
    // The hook runs in both passes, so the second one registers a listener already present;
    // latecomer must still receive 2 just once.
    adder.onChange = [&](const int&) { value.addListener(&latecomer); };
    value.addListener(&adder);

    value.set(1);
    EXPECT_TRUE(latecomer.received.empty());
    value.set(2);
    EXPECT_EQ(latecomer.received, (std::vector<int>{2}));
}

// A listener may destroy the object that owns the value (e.g. a gesture being deleted).
TEST(Value, ValueDestroyedDuringPassStopsThePass)
{
    auto value = std::make_unique<Value<std::string>>("a");
    NotificationLog<std::string> destroyer, after;
    // The reset runs while set is still on the call stack, so set may not use the value's members
    // once this listener returns.
    destroyer.onChange = [&](const std::string&) { value.reset(); };
    value->addListener(&destroyer);
    value->addListener(&after);

    value->set("b");
    EXPECT_EQ(value, nullptr);
    EXPECT_TRUE(after.received.empty());
}

TEST(Value, ThrowingListenerLeavesValueUsable)
{
    Value<int> value(0);
    NotificationLog<int> thrower, other;
    thrower.onChange = [](const int& v)
    {
        if (v == 1)
            throw std::runtime_error("listener failure");
    };
    value.addListener(&thrower);
    value.addListener(&other);

    // The exception leaves through set, but the new value was stored before the listeners were
    // called, so get returns 1.
    EXPECT_THROW(value.set(1), std::runtime_error);
    EXPECT_EQ(value.get(), 1);

    // A pass that stayed marked as running after the throw would keep this 2 from the listeners.
    // The log also shows that other never received the 1.
    value.set(2);
    EXPECT_EQ(other.received, (std::vector<int>{2}));
}

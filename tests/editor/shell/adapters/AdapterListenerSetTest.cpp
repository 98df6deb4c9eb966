/*
 * Drives the listener set with stub listeners whose reaction runs in the middle of a pass, so that
 * a listener can add to, re-enter or destroy the very set that is calling it. Each pass goes
 * through callAll, which counts the call and then runs the reaction. The tests judge the set by
 * those counts, by the recorded order or by what a reaction saw.
 */
#include "editor/shell/adapters/AdapterListenerSet.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

using qv::orvela::AdapterListenerSet;

namespace
{
struct Listener
{
    std::function<void(Listener&)> onCall;
    int calls = 0;
};

void callAll(AdapterListenerSet<Listener>& set)
{
    set.notify(
        [](Listener& l)
        {
            // Counted before the reaction runs, so the call is on record even when the reaction
            // destroys the set.
            ++l.calls;
            if (l.onCall)
                l.onCall(l);
        });
}
} // namespace

TEST(AdapterListenerSet, CallsInPointerOrderNotRegistrationOrder)
{
    std::array<Listener, 3> listeners{};
    std::vector<const Listener*> order;
    for (auto& l : listeners)
        l.onCall = [&order](Listener& self) { order.push_back(&self); };

    // Registered as 2, 0, 1 and expected as 0, 1, 2: elements of one array have ascending
    // addresses, which makes the pointer order known here.
    AdapterListenerSet<Listener> set;
    set.add(&listeners[2]);
    set.add(&listeners[0]);
    set.add(&listeners[1]);
    callAll(set);
    EXPECT_EQ(order, (std::vector<const Listener*>{&listeners[0], &listeners[1], &listeners[2]}));
}

TEST(AdapterListenerSet, ListenerAddedDuringAPassWaitsForTheNextOne)
{
    Listener late;
    AdapterListenerSet<Listener> set;
    // The second pass runs this again with late already registered, and late must still be called
    // just once in it.
    Listener adder{[&set, &late](Listener&) { set.add(&late); }};
    set.add(&adder);
    callAll(set);
    EXPECT_EQ(late.calls, 0);
    callAll(set);
    EXPECT_EQ(late.calls, 1);
}

// A listener re-enters the set (a slider listener that writes the slider), and a listener of the
// inner pass destroys the set: neither pass may touch it afterwards.
TEST(AdapterListenerSet, DestructionInsideANestedPassStopsEveryPass)
{
    auto set = std::make_unique<AdapterListenerSet<Listener>>();
    std::array<Listener, 3> listeners{};
    bool reentered = false;
    for (auto& l : listeners)
        l.onCall = [&](Listener&)
        {
            if (!reentered)
            {
                // Raised before the inner pass starts, or its first listener would re-enter again
                // instead of destroying the set.
                reentered = true;
                callAll(*set); // the inner pass: its first listener destroys the set
            }
            else
                set.reset();
        };
    for (auto& l : listeners)
        set->add(&l);

    callAll(*set);
    EXPECT_FALSE(set);
    int total = 0;
    for (const auto& l : listeners)
        total += l.calls;
    EXPECT_EQ(total, 2) << "the outer first listener, then the inner first one; nobody after";
}

TEST(AdapterListenerSet, ReportsWhetherAPassIsUnderWay)
{
    AdapterListenerSet<Listener> set;
    bool seenInside = false;
    Listener probe{[&](Listener&) { seenInside = set.isNotifying(); }};
    set.add(&probe);
    EXPECT_FALSE(set.isNotifying());
    callAll(set);
    EXPECT_TRUE(seenInside);
    EXPECT_FALSE(set.isNotifying());
}

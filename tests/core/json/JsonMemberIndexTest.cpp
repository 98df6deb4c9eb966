#include "core/json/JsonMemberIndex.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace qv::orvela::core;

namespace
{

// Keys that all land in slot 0 of a table of `slots` slots under std::hash, whose seed the
// standard library fixes: anyone can find such keys offline and put them in a room file.
std::vector<std::string> keysCollidingUnderStdHash(std::size_t count, std::size_t slots)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; keys.size() < count; ++i)
    {
        std::string key = "k" + std::to_string(i);
        if ((std::hash<std::string_view>{}(key) & (slots - 1)) == 0)
            keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace

// 1000 keys fill a table of 2048 slots about half. Under std::hash they all start in one slot,
// so the probes grow to the number of keys and reading them is quadratic. Under this process's
// keyed hash they scatter: random keys give at most some 50 steps in twenty thousand tries,
// so 100 is not reached by chance.
TEST(JsonMemberIndex, KeysChosenToCollideUnderStdHashDoNotCollideInTheIndex)
{
    const std::vector<std::string> keys = keysCollidingUnderStdHash(1000, 2048);
    JsonObject members;
    JsonMemberIndex index(members, 0);
    for (std::size_t i = 0; i < keys.size(); ++i)
        index.set(std::string(keys[i]), makeJsonInt(static_cast<int>(i)));
    ASSERT_EQ(members.size(), keys.size());
    EXPECT_LT(index.longestProbe(), 100u);

    // A key given again still finds its first place.
    index.set(std::string(keys[567]), makeJsonInt(-1));
    ASSERT_EQ(members.size(), keys.size());
    EXPECT_EQ(*asJsonInt(&members[567].second), -1);
}

// The reader keeps the members of every open object in one list: an index sees only its own
// object's members, from its first position on.
TEST(JsonMemberIndex, FindsKeysOnlyFromItsFirstPositionOn)
{
    JsonObject members;
    members.emplace_back("outer", makeJsonInt(1));
    for (const std::size_t count : {std::size_t{3}, std::size_t{40}})
    {
        JsonObject list = members;
        JsonMemberIndex index(list, 1);
        for (std::size_t i = 0; i < count; ++i)
            index.set("k" + std::to_string(i), makeJsonInt(static_cast<int>(i)));
        index.set("outer", makeJsonInt(2));
        index.set("k2", makeJsonInt(-2));
        ASSERT_EQ(list.size(), count + 2) << count;
        EXPECT_EQ(*asJsonInt(&list[0].second), 1) << "the enclosing object's member is not this object's";
        EXPECT_EQ(list.back().first, "outer");
        EXPECT_EQ(*asJsonInt(&list[3].second), -2) << count;
    }
}

#include "core/json/KeyedStringHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace qv::orvela::core;

// The published SipHash-2-4 values for the key 00 01 .. 0f: the empty message and the message
// 00 01 .. 0e (which also runs the partial last word).
TEST(KeyedStringHash, GivesThePublishedSipHashValues)
{
    const KeyedStringHash hash(0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull);
    EXPECT_EQ(hash(""), 0x726fdb47dd0e0e31ull);
    std::string fifteen;
    for (char c = 0; c < 15; ++c)
        fifteen += c;
    EXPECT_EQ(hash(fifteen), 0xa129ca6149be45e5ull);
}

TEST(KeyedStringHash, TheKeyChangesEveryValue)
{
    const KeyedStringHash processHash;
    const KeyedStringHash zeroKey(0, 0);
    const KeyedStringHash otherKey(0, 1);
    for (const char* text : {"", "x", "position", "handleOutCustomised"})
    {
        EXPECT_NE(zeroKey(text), otherKey(text)) << text;
        EXPECT_EQ(processHash(text), KeyedStringHash()(text)) << "one key for the whole process";
    }
}

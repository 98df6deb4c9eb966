#include "core/editing/SubStringFilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace qv::orvela::core;

TEST(SubStringFilter, MatchesTrimmedQueryAsOneCaseFoldedString)
{
    const std::vector<std::string> names{"Bee", "bumblebee", "BE E"};
    struct Case
    {
        std::string query;
        std::vector<std::uint32_t> expected;
    };
    const std::vector<Case> cases{
        {"  Bee ", {0, 1}}, // surrounding blanks trimmed, case ignored
        {"b e", {}},        // inner blank is part of the query, not a word separator
        {"be e", {2}},      {"", {0, 1, 2}},  {" \t\n\v\f\r", {0, 1, 2}}, // all six blank bytes trimmed
        {"BEE", {0, 1}},    {"e", {0, 1, 2}}, {"bumblebee!", {}},         // longer than every name it could be part of
        {"mbleb", {1}},
    };
    const SubStringFilter filter;
    for (const Case& c : cases)
        EXPECT_EQ(filter.filter(names, c.query), c.expected) << "query '" << c.query << "'";
}

TEST(SubStringFilter, FoldsOnlyAsciiLetters)
{
    const SubStringFilter filter;
    // "É" and "é" differ in their UTF-8 bytes; they must not be folded onto each other.
    EXPECT_TRUE(filter.filter({"\xC3\x89t\xC3\xA9"}, "\xC3\xA9t").empty());
    EXPECT_EQ(filter.filter({"\xC3\x89t\xC3\xA9"}, "\xC3\x89T"), (std::vector<std::uint32_t>{0}));
    // Punctuation next to the letter range is not folded either ('[' follows 'Z', '@' precedes 'A').
    EXPECT_TRUE(filter.filter({"{x}"}, "[X]").empty());
    EXPECT_TRUE(filter.filter({"`a"}, "@A").empty());
}

TEST(SubStringFilter, EmptyNameListGivesNoIndices)
{
    const SubStringFilter filter;
    EXPECT_TRUE(filter.filter({}, "").empty());
    EXPECT_TRUE(filter.filter({}, "bee").empty());
    EXPECT_EQ(filter.filter({"", "a"}, ""), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(filter.filter({"", "a"}, "a"), (std::vector<std::uint32_t>{1}));
}

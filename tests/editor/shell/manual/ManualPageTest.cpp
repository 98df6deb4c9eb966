// The manual page as compiled in: a self-contained UTF-8 document whose links all lead somewhere.
#include "uicore/theme/CompiledResources.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
// Gives an empty string when the page is not compiled in, so tests that loop over its contents
// need a check that something was found.
juce::String manualPage()
{
    int size = 0;
    const char* data = qv::uicore::getManualResource("index_html", size);
    if (data == nullptr)
        return {};
    return juce::String::fromUTF8(data, size);
}

// Every value of attribute (as in attribute="value") in the text, in order.
juce::StringArray attributeValues(const juce::String& text, const juce::String& attribute)
{
    juce::StringArray values;
    const auto opening = attribute + "=\"";
    // Searches plain text for the name, an equals sign and a double quote, then takes everything
    // up to the next double quote. For src the text src="images/a.png" yields images/a.png.
    for (int at = text.indexOf(opening); at >= 0; at = text.indexOf(at + 1, opening))
    {
        const int start = at + opening.length();
        const int end = text.indexOfChar(start, '"');
        // A value without a closing quote ends the scan, as it has no end to cut at.
        if (end < 0)
            break;
        values.add(text.substring(start, end));
    }
    return values;
}

TEST(ManualPage, IsACompleteUtf8HtmlDocument)
{
    int size = 0;
    const char* data = qv::uicore::getManualResource("index_html", size);
    ASSERT_NE(data, nullptr);
    // Looks at the raw bytes, before any conversion to a string could hide a malformed sequence.
    EXPECT_TRUE(juce::CharPointer_UTF8::isValidString(data, size));
    EXPECT_EQ(std::memchr(data, 0, static_cast<std::size_t>(size)), nullptr) << "no NUL inside the page";

    const auto page = manualPage();
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(page.containsIgnoreCase("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(page.trimEnd().endsWith("</html>"));
    EXPECT_TRUE(page.contains("Orvela"));
}

TEST(ManualPage, NeedsNothingFromOutsideItsFolder)
{
    // Lower case lets one spelling of each pattern match tags written in any case.
    const auto page = manualPage().toLowerCase();
    for (const char* forbidden : {"<script", "<link", "<iframe", "<object", "<embed", "@import", "url("})
        EXPECT_FALSE(page.contains(forbidden)) << forbidden;
    // A colon catches addresses with a scheme, a leading slash catches absolute paths and "..", a
    // step out of the folder.
    for (const auto& source : attributeValues(page, "src"))
        EXPECT_FALSE(source.contains(":") || source.startsWith("/") || source.contains("..")) << source;
}

TEST(ManualPage, ShowsOnlyScreenshotsThatAreWrittenBesideIt)
{
    const auto& fileNames = qv::uicore::manualFileNames;
    for (const auto& source : attributeValues(manualPage(), "src"))
    {
        ASSERT_TRUE(source.startsWith("images/")) << source;
        const auto name = source.fromFirstOccurrenceOf("images/", false, false);
        // Skips the first entry, which is the page and not a picture. The comparison is
        // case-sensitive, as file names may be.
        EXPECT_TRUE(std::any_of(fileNames.begin() + 1, fileNames.end(),
                                [&name](const char* fileName) { return name == fileName; }))
            << source;
    }
}

TEST(ManualPage, EveryLinkWithinThePageHasItsTarget)
{
    const auto page = manualPage();
    std::set<juce::String> ids;
    // insert reports false in second when the id is already in the set; a link to a repeated id
    // would be ambiguous.
    for (const auto& id : attributeValues(page, "id"))
        EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
    int internalLinks = 0;
    for (const auto& target : attributeValues(page, "href"))
    {
        if (!target.startsWith("#"))
            continue;
        ++internalLinks;
        // Drops the leading #, so #room-saving is looked up as room-saving.
        EXPECT_EQ(ids.count(target.substring(1)), 1u) << target;
    }
    // Keeps the loop from passing on a page where no internal links were found.
    EXPECT_GT(internalLinks, 10);
}

TEST(ManualPage, TheContentsListEverySection)
{
    const auto page = manualPage();
    const auto contents =
        page.fromFirstOccurrenceOf("<nav", false, false).upToFirstOccurrenceOf("</nav>", false, false);
    const auto links = attributeValues(contents, "href");
    juce::StringArray sections;
    for (int at = page.indexOf("<section id=\""); at >= 0; at = page.indexOf(at + 1, "<section id=\""))
    {
        // 13 is the length of <section id=" with its quote, so start is the first character of the
        // id.
        const int start = at + 13;
        sections.add(page.substring(start, page.indexOfChar(start, '"')));
    }
    ASSERT_EQ(sections.size(), 16);
    for (const auto& section : sections)
        EXPECT_TRUE(links.contains("#" + section)) << section;
    // Together with the containment checks above, equal counts leave no room for a contents link
    // that leads to something other than a section.
    EXPECT_EQ(links.size(), sections.size());
}
// Every change reaches disk within about a second now; the section listed only the old moments
// (room editor, room switch, delete, close, DAW save) and said nothing of what a crash costs.
TEST(ManualPage, SaysThatEveryChangeReachesDiskWithinASecondAndWhatACrashCosts)
{
    const auto page = manualPage();
    // Takes the text from this heading to the next one of its level. Line breaks become spaces, so
    // a phrase wrapped in the source, such as "within about" and "a second" on two lines, is still
    // found.
    const auto section = page.fromFirstOccurrenceOf("<h3 id=\"room-saving\">", false, false)
                             .upToFirstOccurrenceOf("<h3", false, false)
                             .replace("\n", " ");
    // The text is empty when the heading or its id has changed, which would otherwise look like
    // missing wording.
    ASSERT_TRUE(section.isNotEmpty());
    EXPECT_TRUE(section.contains("every change")) << section;
    EXPECT_TRUE(section.contains("within about a second")) << section;
    EXPECT_TRUE(section.contains("crash")) << section;
    EXPECT_TRUE(section.contains("last second")) << section;
}
} // namespace

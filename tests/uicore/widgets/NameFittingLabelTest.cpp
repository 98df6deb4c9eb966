// The label that cuts a long name short within its line and keeps the text around it whole.
#include "uicore/widgets/NameFittingLabel.h"
#include "uicore/theme/EmbeddedTypeface.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using qv::uicore::NameFittingLabel;

const juce::String ellipsis = juce::String::fromUTF8("\xe2\x80\xa6");

juce::String repeated(const char* piece, int times)
{
    return juce::String::repeatedString(juce::String::fromUTF8(piece), times);
}

// What every fitted line keeps: the text before and after the name whole, and either the whole
// name, or the longest start of it that leaves room for the ellipsis within the width.
TEST(NameFittingLabel, CutsOnlyTheNameAndAsLateAsTheWidthAllows)
{
    const auto font = qv::uicore::getEmbeddedTypeface();
    const juce::String before = "Edit - Room: ";
    const juce::String after = " ( W: 6.0 H: 3.0 D: 5.0 )";
    const struct
    {
        const char* what;
        juce::String name;
        float width;
        bool cut;
    } cases[] = {
        {"a short name fits whole", "Hall", 400.0f, false},
        {"a long name", juce::String::repeatedString("W", 1024), 400.0f, true},
        {"words, cut where blanks would end the start", repeated("A long room ", 80), 400.0f, true},
        {"two-byte characters", repeated("\xc3\xa9", 512), 400.0f, true},
        {"three-byte characters", repeated("\xe9\x83\xa8\xe5\xb1\x8b", 170), 400.0f, true},
        {"four-byte characters", repeated("\xf0\x9f\x8e\xb5", 256), 400.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto shown = NameFittingLabel::fitName(before, c.name, after, font, c.width);
        ASSERT_TRUE(shown.startsWith(before)) << shown;
        ASSERT_TRUE(shown.endsWith(after)) << shown;
        if (!c.cut)
        {
            EXPECT_EQ(shown, before + c.name + after);
            continue;
        }
        EXPECT_LE(font.getStringWidthFloat(shown), c.width) << shown;
        const auto start = shown.substring(before.length(), shown.length() - after.length() - ellipsis.length());
        EXPECT_TRUE(shown.endsWith(ellipsis + after)) << shown;
        EXPECT_TRUE(c.name.startsWith(start)) << "not a start of the name: " << start;
        EXPECT_FALSE(start.endsWithChar(' '));
        EXPECT_TRUE(start.isNotEmpty()) << "nothing of the name is left";
        // One more character of the name would not fit.
        const auto longer = before + c.name.substring(0, start.length() + 1).trimEnd() + ellipsis + after;
        EXPECT_GT(font.getStringWidthFloat(longer), c.width) << longer;
    }

    // Too narrow for the text around the name: the name goes entirely, the rest stays for the
    // label to fit as it can.
    EXPECT_EQ(NameFittingLabel::fitName(before, "Hall", after, font, 20.0f), before + ellipsis + after);
}

// The line is fitted again whenever the label's width changes; a plain text replaces it for good.
TEST(NameFittingLabel, FitsAgainOnResizeUntilAPlainTextReplacesTheLine)
{
    NameFittingLabel label("status");
    const juce::String name = juce::String::repeatedString("Long name ", 30);
    label.setBounds(0, 0, 800, 24);
    label.showText("Room: ", name, " (6 m)");
    const auto wide = label.getText();
    EXPECT_TRUE(wide.endsWith(ellipsis + " (6 m)")) << wide;

    label.setSize(300, 24);
    const auto narrow = label.getText();
    EXPECT_TRUE(narrow.endsWith(ellipsis + " (6 m)")) << narrow;
    EXPECT_LT(narrow.length(), wide.length());
    const auto textArea = label.getBorderSize().subtractedFrom(label.getLocalBounds());
    EXPECT_LE(label.getFont().getStringWidthFloat(narrow), static_cast<float>(textArea.getWidth()));

    label.showText("A tooltip that says something rather long about the control under the mouse");
    label.setSize(200, 24);
    EXPECT_EQ(label.getText(), "A tooltip that says something rather long about the control under the mouse");
}
} // namespace

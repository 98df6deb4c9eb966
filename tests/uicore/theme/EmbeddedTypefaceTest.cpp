/*
 * Checks the compiled-in font and the label that uses it. The font tests cover the shared font
 * object, its name and height, and the table directory of the raw file. The label tests show that
 * a label keeps its own colours and font under a parent with another look, and that the painted
 * text has the expected colour.
 */
#include "uicore/theme/EmbeddedTypeface.h"
#include "uicore/widgets/Label.h"

#include "uicore/GuiTestSupport.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
// TrueType files store numbers with the high byte first. Each step shifts the earlier bytes up by
// 8, so 00 01 00 00 gives 0x00010000. Up to 4 bytes fit the result.
std::uint32_t readBigEndian(const char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

TEST(EmbeddedTypeface, IsRobotoCondensedAtFourteenPixels)
{
    const auto& font = qv::uicore::getEmbeddedTypeface();
    EXPECT_EQ(font.getTypefaceName(), "Roboto Condensed");
    EXPECT_EQ(font.getTypefacePtr()->getName(), "Roboto Condensed");
    EXPECT_FLOAT_EQ(font.getHeight(), 14.0f);
    EXPECT_GT(font.getStringWidthFloat("Orvela"), 0.0f);
}

// withHeight returns a changed copy, so the shared font must stay at 14 while the copy still
// points to the same typeface.
TEST(EmbeddedTypeface, IsOneSharedFontThatCopiesCanResize)
{
    const auto& first = qv::uicore::getEmbeddedTypeface();
    auto copy = first.withHeight(11.0f);
    EXPECT_EQ(&first, &qv::uicore::getEmbeddedTypeface());
    EXPECT_EQ(copy.getTypefacePtr(), first.getTypefacePtr());
    EXPECT_FLOAT_EQ(first.getHeight(), 14.0f);
}

TEST(EmbeddedTypeface, CompiledInFileIsWhole)
{
    // Every table the TrueType directory lists must lie inside the compiled-in bytes.
    const char* data = BinaryData::RobotoCondensed_ttf;
    const auto size = static_cast<std::uint32_t>(BinaryData::RobotoCondensed_ttfSize);
    ASSERT_GT(size, 12u);
    EXPECT_EQ(readBigEndian(data, 4), 0x00010000u); // TrueType outlines
    const auto numTables = readBigEndian(data + 4, 2);
    ASSERT_GT(numTables, 0u);
    // The directory is a 12-byte header and 16 bytes per table; 10 tables would end at byte 172.
    // This must hold before the loop reads the records.
    ASSERT_LE(12 + numTables * 16, size);
    std::uint32_t end = 0;
    for (std::uint32_t i = 0; i < numTables; ++i)
    {
        const char* record = data + 12 + i * 16;
        // Within a record, the table's offset is at byte 8 and its length at byte 12. Tables need
        // not be listed in file order, so the furthest end is kept.
        end = std::max(end, readBigEndian(record + 8, 4) + readBigEndian(record + 12, 4));
    }
    EXPECT_LE(end, size);
    EXPECT_GE(end + 4, size); // nothing but padding after the last table
}

// A parent look with an unmistakable text colour, so an inherited colour would show up as red.
class RedLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RedLookAndFeel() { setColour(juce::Label::textColourId, juce::Colours::red); }
};

TEST(Label, KeepsItsOwnLookWhateverItsParentUses)
{
    RedLookAndFeel parentLook;
    juce::Component parent;
    parent.setLookAndFeel(&parentLook);
    {
        // The inner scope destroys the label while its parent and the parent's look still exist.
        qv::uicore::Label label("gestureName", "Bee");
        parent.addAndMakeVisible(label);
        EXPECT_EQ(label.getName(), "gestureName");
        EXPECT_EQ(label.getText(), "Bee");
        EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colour(0xFFFFFFFFu));
        EXPECT_EQ(label.getFont().getTypefaceName(), "Roboto Condensed");
        EXPECT_EQ(label.getJustificationType(), juce::Justification::centred);

        // A colour set on the label itself still wins over its own look-and-feel.
        label.setColour(juce::Label::textColourId, juce::Colours::green);
        EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colours::green);
    }
    // The component does not own its look-and-feel, so it lets go of the local one before that is
    // destroyed.
    parent.setLookAndFeel(nullptr);
}

TEST(Label, PaintsItsTextInTheLibraryTextColour)
{
    qv::uicore::Label label("title", "MMMMMMMM");
    label.setBounds(0, 0, 120, 30);
    label.setFont(qv::uicore::getEmbeddedTypeface().withHeight(26.0f));
    const auto image = qv::test::paintComponent(label);
    // Glyph strokes this large have fully covered pixels: the brightest one is the text colour.
    juce::Colour brightest;
    // Picks the pixel with the highest alpha, since edge pixels are partly covered. The search
    // starts from a transparent colour, so a label that paints nothing fails the check below.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > brightest.getAlpha())
                brightest = image.getPixelAt(x, y);
    EXPECT_TRUE(qv::test::coloursNear(brightest, juce::Colour(0xFFFFFFFFu))) << brightest.toDisplayString(true);
}
} // namespace

// The library's small widgets: progress bar, level indicator, colour palette, spinner, combo box.
#include "uicore/theme/ColorPalette.h"
#include "uicore/theme/Theme.h"
#include "uicore/widgets/ComboBox.h"
#include "uicore/widgets/LevelIndicator.h"
#include "uicore/widgets/ProgressBar.h"
#include "uicore/widgets/Spinner.h"

#include "uicore/GuiTestSupport.h"
#include "uicore/MouseTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace
{
using qv::test::sameColour;

using namespace qv::uicore;

TEST(ProgressBar, ClampsAndFillsFromTheLeft)
{
    ProgressBar bar("renderProgress");
    bar.setSize(200, 10);
    const auto track = Theme::background;
    const auto fill = Theme::highlight;

    // Progress is kept within 0..1, and the getter returns the clamped value, not the one passed
    // in.
    bar.setProgress(1.7f);
    EXPECT_EQ(bar.getProgress(), 1.0f);
    auto image = qv::test::paintComponent(bar);
    EXPECT_PRED2(sameColour, image.getPixelAt(190, 5), fill);

    bar.setProgress(-0.2f);
    EXPECT_EQ(bar.getProgress(), 0.0f);
    image = qv::test::paintComponent(bar);
    EXPECT_PRED2(sameColour, image.getPixelAt(10, 5), track);

    // Half of 200 px fills up to x = 100; the two probes stay 20 px clear of that border on either
    // side.
    bar.setProgress(0.5f);
    image = qv::test::paintComponent(bar);
    EXPECT_PRED2(sameColour, image.getPixelAt(80, 5), fill);
    EXPECT_PRED2(sameColour, image.getPixelAt(120, 5), track);

    // NaN is neither below 0 nor above 1, so range checks alone do not catch it. The probe at x =
    // 80 was filled a moment ago, so a bar that kept its old value would fail here.
    bar.setProgress(std::numeric_limits<float>::quiet_NaN());
    image = qv::test::paintComponent(bar);
    EXPECT_PRED2(sameColour, image.getPixelAt(80, 5), track) << "NaN shows an empty bar";
}

TEST(LevelIndicator, VerticalMeterGrowsFromTheBottom)
{
    LevelIndicator meter("outputLeft", true);
    meter.setSize(8, 100);
    meter.setLevel(0.25f);
    // A quarter of 100 px is 25 px, and y grows downwards, so the fill starts at 100 - 25 = 75.
    // The probe at y = 88 is inside it, the one at y = 50 above it.
    EXPECT_EQ(meter.getFillArea(), juce::Rectangle<float>(0.0f, 75.0f, 8.0f, 25.0f));
    const auto image = qv::test::paintComponent(meter);
    EXPECT_PRED2(sameColour, image.getPixelAt(4, 88), Theme::highlight);
    EXPECT_PRED2(sameColour, image.getPixelAt(4, 50), Theme::background);
}

TEST(LevelIndicator, HorizontalMeterClampsAndUsesItsColourIds)
{
    LevelIndicator meter("outputLevel", false);
    meter.setSize(100, 8);
    // The alpha of 0xD9 makes this fill translucent, so the pixel expected below is the fill
    // blended over the background, not the fill colour itself.
    meter.setColour(LevelIndicator::fillColourId, juce::Colour(0xD97EC8FF));
    meter.setLevel(3.0f);
    EXPECT_EQ(meter.getLevel(), 1.0f);
    meter.setLevel(0.5f);
    // A horizontal meter grows from the left: 0.5 of 100 px, over the full height.
    EXPECT_EQ(meter.getFillArea(), juce::Rectangle<float>(0.0f, 0.0f, 50.0f, 8.0f));
    const auto image = qv::test::paintComponent(meter);
    EXPECT_PRED2(sameColour, image.getPixelAt(25, 4), Theme::background.overlaidWith(juce::Colour(0xD97EC8FF)));
    meter.setLevel(0.0f);
    EXPECT_TRUE(meter.getFillArea().isEmpty());
}

// Swatches are stored row by row, 24 to a row, so index = row * 24 + column and the rows start at
// 0, 24, 48 and 72.
TEST(ColorPalette, FirstSwatchOfEachRow)
{
    const auto& colours = ColorPalette::getColours();
    EXPECT_EQ(colours[0], juce::Colour(0xFFFF3333));
    EXPECT_EQ(colours[24], juce::Colour(0xFFCC1414));
    EXPECT_EQ(colours[48], juce::Colour(0xFF990808));
    EXPECT_EQ(colours[72], juce::Colour(0xFF6B0505));
}

TEST(ColorPalette, ReleaseReportsTheSwatchUnderTheMouse)
{
    ColorPalette palette;
    // A margin of 8 px surrounds 24 x 4 cells of 22 px each: 8 + 24 * 22 + 8 = 544 and 8 + 4 * 22
    // + 8 = 104.
    EXPECT_EQ(palette.getWidth(), 544);
    EXPECT_EQ(palette.getHeight(), 104);
    std::optional<juce::Colour> chosen;
    palette.onColourChosen = [&chosen](juce::Colour c) { chosen = c; };
    qv::test::MouseDriver mouse(palette);
    const auto& colours = ColorPalette::getColours();

    struct Case
    {
        float x, y;
        int swatch; // -1: nothing chosen
    };
    // The cell is (x - 8) / 22 and (y - 8) / 22, rounded down. 31, 30 gives column 1 of row 1,
    // swatch 24 + 1 = 25; 535, 95 gives column 23 of row 3, the last swatch, 95. The cells end
    // before x = 536 and y = 96, so 537 and 96 fall in the margin, as does x = 7.
    for (const auto& c :
         {Case{8, 8, 0}, Case{535, 95, 95}, Case{537, 50, -1}, Case{7, 50, -1}, Case{31, 30, 25}, Case{100, 96, -1}})
    {
        // Without the reset, a click that chooses nothing would still show the colour of the case
        // before.
        chosen.reset();
        mouse.click(c.x, c.y);
        if (c.swatch < 0)
            EXPECT_FALSE(chosen.has_value()) << c.x << ", " << c.y;
        else
            EXPECT_EQ(chosen, colours[static_cast<std::size_t>(c.swatch)]) << c.x << ", " << c.y;
    }
    EXPECT_EQ(palette.getSelectedColour(), juce::Colour(0x00000000)) << "choosing does not select";
}

TEST(ColorPalette, OutlinesOnlyTheSelectedSwatch)
{
    ColorPalette palette;
    const auto& colours = ColorPalette::getColours();
    // The middle of swatch 5: the margin of 8, five cells of 22 and half a cell, 11, make x = 129.
    // At y = 10 this column meets the top edge of the first row, at y = 19 the middle of the
    // swatch.
    const int topEdgeX = 22 * 5 + 19;
    palette.setSelectedColour(colours[5]);
    auto image = qv::test::paintComponent(palette);
    EXPECT_PRED2(sameColour, image.getPixelAt(topEdgeX, 10), juce::Colours::white);
    EXPECT_PRED2(sameColour, image.getPixelAt(topEdgeX, 19), colours[5]);
    EXPECT_PRED2(sameColour, image.getPixelAt(22 * 6 + 19, 10), colours[6]);

    // Selecting a colour other than that of swatch 5 takes the outline away, and its edge shows
    // the swatch's own colour again.
    palette.setSelectedColour(juce::Colour(0xFF123456));
    image = qv::test::paintComponent(palette);
    EXPECT_PRED2(sameColour, image.getPixelAt(topEdgeX, 10), colours[5]);
}

// Counts pixels close to the colour instead of equal to it, since smoothed edges blend with what
// lies behind them.
int pixelsNear(const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += qv::test::coloursNear(image.getPixelAt(x, y), colour, 10) ? 1 : 0;
    return count;
}

TEST(Spinner, TurnsOnlyWhileShownAndRestartsFromTheTop)
{
    Spinner spinner("renderSpinner");
    // A JUCE component starts out invisible, so the spinner is at rest until setVisible(true).
    EXPECT_FALSE(spinner.isTurning());
    spinner.setVisible(true);
    EXPECT_TRUE(spinner.isTurning());
    for (int tick = 0; tick < 5; ++tick)
        spinner.step();
    // One step is 0.17453294 rad, 10 degrees. Calling step() directly makes the angle depend on
    // the number of calls and not on elapsed time.
    EXPECT_NEAR(spinner.getAngle(), 5.0f * 0.17453294f, 1e-5f);
    // 200 steps of 10 degrees are more than five full turns, so the angle has to wrap several
    // times on the way.
    for (int tick = 5; tick < 200; ++tick)
    {
        spinner.step();
        ASSERT_GE(spinner.getAngle(), 0.0f);
        ASSERT_LT(spinner.getAngle(), 6.2831855f) << "the angle wraps after a full turn";
    }

    // After 201 steps the angle is 210 degrees, away from zero, so the 0 read below can only come
    // from the restart.
    spinner.step();
    spinner.setVisible(false);
    EXPECT_FALSE(spinner.isTurning());
    spinner.setVisible(true);
    EXPECT_EQ(spinner.getAngle(), 0.0f);
}

TEST(Spinner, DrawsItsIconInItsColour)
{
    Spinner spinner("renderSpinner");
    spinner.setBounds(0, 0, 40, 40);
    auto image = qv::test::paintComponent(spinner);
    EXPECT_GT(pixelsNear(image, Theme::highlight), 10);

    spinner.setColour(Spinner::iconColourId, juce::Colours::red);
    image = qv::test::paintComponent(spinner);
    EXPECT_GT(pixelsNear(image, juce::Colours::red), 10);
    // No trace of the default colour may remain: the colour id replaces it for the whole icon.
    EXPECT_EQ(pixelsNear(image, Theme::highlight), 0);
}

TEST(ComboBox, CallsOnMouseDownOnEveryPress)
{
    ComboBox box("gestureKey");
    box.setBounds(0, 0, 80, 24);
    box.addItem("C4", 1);
    int presses = 0;
    box.onMouseDown = [&presses] { ++presses; };
    qv::test::MouseDriver mouse(box);
    mouse.press(40.0f, 12.0f);
    // Closes the popup the press may have opened, so that the second press meets a closed box
    // again.
    box.hidePopup();
    mouse.release(40.0f, 12.0f);
    mouse.press(40.0f, 12.0f);
    box.hidePopup();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(box.getJustificationType(), juce::Justification::centred);
}

// A pick that the listener refuses and puts back (a key another card holds, a move that failed)
// reaches onChange once: nothing selects the refused item again when the popup's own late
// delivery comes on a later turn of the message loop.
TEST(ComboBox, APickIsDeliveredOnceAsThePopupClosesAndStaysRefused)
{
    for (const bool refused : {false, true})
    {
        SCOPED_TRACE(refused ? "refused" : "taken");
        juce::Component window;
        window.setBounds(100, 100, 200, 100);
        // The box needs a window on the desktop for its popup to open from.
        window.addToDesktop(0);
        window.setVisible(true);
        ComboBox box("gestureKey");
        for (int id = 1; id <= 3; ++id)
            box.addItem(juce::String(id), id);
        // Sent without notification, and before onChange is attached, so `picks` holds only what
        // the popup delivers.
        box.setSelectedId(1, juce::dontSendNotification);
        box.setBounds(10, 10, 80, 24);
        window.addAndMakeVisible(box);
        std::vector<int> picks;
        box.onChange = [&]
        {
            picks.push_back(box.getSelectedId());
            // Puts the old item back from inside the callback. With a notification this would call
            // onChange again.
            if (refused)
                box.setSelectedId(1, juce::dontSendNotification);
        };

        box.showPopup();
        auto* popup = juce::ModalComponentManager::getInstance()->getModalComponent(0);
        ASSERT_TRUE(popup != nullptr && popup->getPeer() != nullptr) << "no popup";
        // The keys go straight to the popup's peer, so the test does not depend on which window
        // has the keyboard focus. Down moves from the selected item 1 to item 2, and return picks
        // it.
        popup->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::downKey));
        popup->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
        // Checked before any message is pumped, so the pick must arrive within the key press
        // itself. With braces, {2} is one element of value 2, not two elements.
        EXPECT_EQ(picks, std::vector<int>{2}) << "the pick arrives as the popup closes";
        // Gives a late delivery from the popup time to arrive; a second call of onChange would
        // show as a second entry below.
        qv::test::deliverMessages(100);

        EXPECT_EQ(picks, std::vector<int>{2});
        EXPECT_EQ(box.getSelectedId(), refused ? 1 : 2);
        EXPECT_FALSE(box.isPopupActive());
        window.removeFromDesktop();
    }
}

// Sums the brightness of a patch 12 px wide and 8 px high near the right edge, where the chevron
// is drawn. In the 80 x 24 box below that is x = 57 to 68 and y = 9 to 16. Whatever is painted
// behind the chevron counts too.
float chevronInk(juce::Image image)
{
    const int w = image.getWidth();
    const int mid = image.getHeight() / 2;
    float sum = 0.0f;
    for (int y = mid - 3; y <= mid + 4; ++y)
        for (int x = w - 23; x <= w - 12; ++x)
            sum += image.getPixelAt(x, y).getBrightness();
    return sum;
}

TEST(ComboBox, DisabledBoxDimsItsChevron)
{
    ComboBox box("gestureKey");
    box.setBounds(0, 0, 80, 24);
    const float enabled = chevronInk(qv::test::paintComponent(box));
    box.setEnabled(false);
    const float disabled = chevronInk(qv::test::paintComponent(box));
    EXPECT_GT(enabled, 0.0f);
    // The ratio makes the chevron's size and shape irrelevant. 0.2 / 0.9 is about 0.22, and the
    // tolerance accepts roughly 0.14 to 0.30.
    EXPECT_NEAR(disabled / enabled, 0.2f / 0.9f, 0.08f);
}

juce::Image drawItem(ComboBoxLookAndFeel& lookAndFeel, bool active, bool highlighted, bool hasSubMenu)
{
    return qv::test::paintInto(120, 24, juce::Colours::black,
                               [&](juce::Graphics& g)
                               {
                                   // The fixed flags say that the item is neither a separator nor
                                   // ticked. The two null pointers stand for no icon and no text
                                   // colour of its own, which leaves the colour to the
                                   // look-and-feel.
                                   lookAndFeel.drawPopupMenuItem(g, {0, 0, 120, 24}, false, active, highlighted, false,
                                                                 hasSubMenu, "A3", "Ctrl+A", nullptr, nullptr);
                               });
}

TEST(ComboBoxLookAndFeel, PopupItemsIgnoreSubMenusAndHighlightWithTheirOwnColours)
{
    ComboBoxLookAndFeel lookAndFeel;
    const auto plain = drawItem(lookAndFeel, true, false, false);
    const auto withSubMenu = drawItem(lookAndFeel, true, false, true);
    // Both items are drawn with the same text and state, so any pixel that differs would come from
    // the sub-menu flag.
    int differing = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            differing += plain.getPixelAt(x, y) == withSubMenu.getPixelAt(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "no sub-menu arrow or shortcut";

    const auto highlighted = drawItem(lookAndFeel, true, true, false);
    // x = 110 is near the right end, clear of the short text on the left, so the bare highlight
    // shows. The corner keeps the black that drawItem() painted first.
    EXPECT_PRED2(sameColour, highlighted.getPixelAt(110, 12),
                 lookAndFeel.findColour(juce::PopupMenu::highlightedBackgroundColourId));
    EXPECT_PRED2(sameColour, highlighted.getPixelAt(0, 0), juce::Colours::black) << "1 px margin";
}
} // namespace

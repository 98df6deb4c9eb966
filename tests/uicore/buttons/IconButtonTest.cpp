/*
 * Checks how icon buttons and the SVG icons inside them paint, by rendering them off screen and
 * comparing pixels with the theme's colours. The first tests work on the icon functions alone:
 * which text parses, and when a drawable is recoloured. The button tests then use an icon that
 * fills its whole view box, so fixed probe points at a 30 x 30 size fall on the icon, the fill or
 * the border. A counting drawable serves both groups, showing that repeated paints do no needless
 * recolouring. A parameterised test at the end runs one set of checks over the concrete button
 * classes.
 */
#include "uicore/buttons/IconButton.h"
#include "uicore/buttons/CloseButton.h"
#include "uicore/buttons/EditButton.h"
#include "uicore/buttons/EyeButton.h"
#include "uicore/buttons/HelpButton.h"
#include "uicore/buttons/MinusButton.h"
#include "uicore/buttons/PlayPauseButton.h"
#include "uicore/buttons/PlusButton.h"
#include "uicore/buttons/RoomButton.h"
#include "uicore/buttons/StopButton.h"
#include "uicore/gesture_buttons/CopyButton.h"
#include "uicore/gesture_buttons/CurveButton.h"
#include "uicore/gesture_buttons/TrashButton.h"
#include "uicore/gesture_buttons/TrimButton.h"
#include "uicore/gesture_buttons/WaveformButton.h"
#include "uicore/gesture_buttons/WidthButton.h"
#include "uicore/theme/SvgIcon.h"
#include "uicore/theme/Theme.h"

#include "uicore/GuiTestSupport.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace
{
namespace Theme = qv::uicore::Theme;
using qv::test::coloursNear;
using qv::uicore::IconButton;

// An icon that fills its whole 24 x 24 view box, so the icon area shows up exactly in pixels.
constexpr const char* squareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="none">)"
    R"(<rect x="0" y="0" width="24" height="24" fill="currentColor"/></svg>)";

class SquareIconButton : public IconButton
{
public:
    // strlen leaves out the terminating zero, so the size passed is that of the SVG text alone.
    SquareIconButton() : IconButton(squareSvg, static_cast<int>(std::strlen(squareSvg))) {}
};

juce::Image paintAt(juce::Component& c, int width, int height)
{
    // The bounds must be set before the snapshot, which takes its size from them.
    c.setBounds(0, 0, width, height);
    return qv::test::paintComponent(c);
}

bool isSvgResource(const char* name)
{
    const auto length = std::strlen(name);
    // Matches resource names such as play_svg. The length test comes first because name + length -
    // 4 would point before the start of a shorter name; a bare "_svg" is rejected too.
    return length > 4 && std::strcmp(name + length - 4, "_svg") == 0;
}

TEST(SvgIcon, EveryCompiledInIconParsesAndPaintsInOpaqueWhite)
{
    int icons = 0;
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const char* name = BinaryData::namedResourceList[i];
        if (!isSvgResource(name))
            continue;
        // Counted before parsing, so the total at the end covers the SVG resources found, not just
        // those that painted.
        ++icons;
        int size = 0;
        const char* data = BinaryData::getNamedResource(name, size);
        auto drawable = qv::uicore::recolourSvgIcon(data, size);
        // ASSERT rather than EXPECT: the drawable is dereferenced below, so the test has to stop
        // here on null.
        ASSERT_NE(drawable, nullptr) << name;

        juce::Image image(juce::Image::ARGB, 96, 96, true);
        {
            // The block ends the Graphics context before the pixels are read back.
            juce::Graphics g(image);
            drawable->drawWithin(g, {0.0f, 0.0f, 96.0f, 96.0f}, juce::RectanglePlacement::centred, 1.0f);
        }
        int painted = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
            {
                const auto pixel = image.getPixelAt(x, y);
                // Skips the empty background and the blended edges of shapes, where little can be
                // said about the exact colour.
                if (pixel.getAlpha() < 250)
                    continue;
                ++painted;
                // Alpha may still be 250 to 254 here; setting it to 1 leaves only red, green and
                // blue to compare with white.
                EXPECT_TRUE(coloursNear(pixel.withAlpha(1.0f), juce::Colours::white))
                    << name << " at " << x << "," << y << " " << pixel.toDisplayString(true);
            }
        // Without this an icon that painted nothing would pass, as the loop above would have
        // compared no pixel.
        EXPECT_GT(painted, 50) << name;
    }
    // Fails when an SVG resource is added or removed, so this number has to change with the set of
    // icons. It also catches a name filter that matches nothing.
    EXPECT_EQ(icons, 17);
}

TEST(SvgIcon, TextThatIsNotAnSvgGivesNoDrawable)
{
    // Covers a null pointer with a non-zero size, empty text, plain text, markup with another root
    // element, and real icon data cut to length 0.
    const std::pair<const char*, int> cases[] = {
        {nullptr, 10}, {"", 0}, {"plain text", 10}, {"<html><body/></html>", 20}, {BinaryData::play_svg, 0},
    };
    // The message checks for null first, because a std::string must not be built from a null
    // pointer.
    for (const auto& [text, size] : cases)
        EXPECT_EQ(qv::uicore::recolourSvgIcon(text, size), nullptr)
            << (text ? std::string(text, static_cast<std::size_t>(size)) : "(null)");
}

// Counts the recolouring calls that reach it and passes them on, so its child drawables still
// change colour.
class CountingDrawable : public juce::DrawableComposite
{
public:
    bool replaceColour(juce::Colour from, juce::Colour to) override
    {
        ++calls;
        return juce::DrawableComposite::replaceColour(from, to);
    }
    int calls = 0;
};

TEST(SvgIcon, RecolouringTouchesTheDrawableOnlyWhenTheColourChanges)
{
    CountingDrawable drawable;
    // Holds the colour the drawable has now. The call compares the wanted colour with it and
    // updates it after a change, so one variable has to be kept for each drawable.
    auto last = juce::Colour(0xFFFFFFFFu);
    qv::uicore::replaceDrawableColour(&drawable, last, juce::Colour(0xFFFFFFFFu));
    EXPECT_EQ(drawable.calls, 0);
    qv::uicore::replaceDrawableColour(&drawable, last, juce::Colours::red);
    // The previous call left red in last, so this one finds nothing to do and the count stays at
    // 1.
    qv::uicore::replaceDrawableColour(&drawable, last, juce::Colours::red);
    EXPECT_EQ(drawable.calls, 1);
    EXPECT_EQ(last, juce::Colours::red);
    // Same RGB at another alpha is another colour.
    qv::uicore::replaceDrawableColour(&drawable, last, juce::Colours::red.withAlpha(0.5f));
    EXPECT_EQ(drawable.calls, 2);

    // With no drawable nothing was recoloured, so the remembered colour must stay as it was.
    auto untouched = juce::Colour(0xFFFFFFFFu);
    qv::uicore::replaceDrawableColour(nullptr, untouched, juce::Colours::red);
    EXPECT_EQ(untouched, juce::Colour(0xFFFFFFFFu));
}

// A 30 x 30 button: r = (0.5, 0.5, 29, 29), corner 5.8, icon area 6.88 .. 23.12.
struct Probe
{
    int x, y;
};
// Inside the icon area, which the square icon covers completely.
constexpr Probe centre{15, 15};
// Right of the border and left of the icon area at 6.88. At mid-height it lies in the fill of both
// the ellipse and the rounded square.
constexpr Probe fillArea{4, 15};
// The pixel column 0 .. 1, with the edge of r at 0.5 running down its middle.
constexpr Probe border{0, 15};
// Tells the two shapes apart. The pixel's middle (3.5, 3.5) is about 16.3 from the centre (15,
// 15), outside a circle of radius 14.5; it is only about 4 from the rounded corner's own centre
// (6.3, 6.3), inside its radius of 5.8.
constexpr Probe corner{3, 3};

TEST(IconButton, PaintsOffColoursAndTheIconInsetByTwentyTwoPercent)
{
    SquareIconButton button;
    button.setRounded(true);
    const auto image = paintAt(button, 30, 30);
    EXPECT_TRUE(coloursNear(image.getPixelAt(centre.x, centre.y), Theme::iconColour));
    EXPECT_TRUE(coloursNear(image.getPixelAt(fillArea.x, fillArea.y), Theme::iconFill));
    EXPECT_TRUE(coloursNear(image.getPixelAt(border.x, border.y), Theme::iconBorder));
    EXPECT_TRUE(coloursNear(image.getPixelAt(corner.x, corner.y), Theme::iconFill));
    // The rounding cuts this pixel off, so the transparent image shows through.
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);

    // The icon covers pixels 7 .. 22 fully and only an eighth of pixels 6 and 23.
    for (int i : {7, 22})
    {
        EXPECT_TRUE(coloursNear(image.getPixelAt(i, 15), Theme::iconColour)) << i;
        EXPECT_TRUE(coloursNear(image.getPixelAt(15, i), Theme::iconColour)) << i;
    }
    for (int i : {6, 23})
    {
        const auto edge = image.getPixelAt(i, 15);
        // Pixel 6 spans 6 .. 7 and the icon starts at 6.88, which covers 0.12 of it; pixel 23 is
        // covered from 23 to 23.12. The wider tolerance of 8 allows for how the renderer rounds
        // such small coverage.
        EXPECT_TRUE(coloursNear(edge, Theme::iconFill.interpolatedWith(Theme::iconColour, 0.12f), 8))
            << i << " " << edge.toDisplayString(true);
    }
}

TEST(IconButton, ToggledOnOrPressedUsesTheOnColours)
{
    for (bool pressed : {false, true})
    {
        // A new button for each pass, so the pressed case is not toggled on as well.
        SquareIconButton button;
        button.setRounded(true);
        if (pressed)
            button.setState(juce::Button::buttonDown);
        else
            button.setToggleState(true, juce::dontSendNotification);
        const auto image = paintAt(button, 30, 30);
        EXPECT_TRUE(coloursNear(image.getPixelAt(centre.x, centre.y), Theme::iconColourOn)) << pressed;
        EXPECT_TRUE(coloursNear(image.getPixelAt(fillArea.x, fillArea.y), Theme::iconFillOn)) << pressed;
        EXPECT_TRUE(coloursNear(image.getPixelAt(border.x, border.y), Theme::iconBorderOn)) << pressed;
    }
}

TEST(IconButton, HoveringChangesNothing)
{
    SquareIconButton button;
    const auto normal = paintAt(button, 30, 30);
    button.setState(juce::Button::buttonOver);
    const auto hovered = paintAt(button, 30, 30);
    // Compared exactly, without a tolerance: both images come from the same button at the same
    // size.
    for (const auto& p : {centre, fillArea, border})
        EXPECT_EQ(hovered.getPixelAt(p.x, p.y), normal.getPixelAt(p.x, p.y));
}

TEST(IconButton, DisabledToggledOnPaintsOnColoursAtFortyPercent)
{
    // Disabled through its parent, as a button in a disabled panel is.
    juce::Component parent;
    SquareIconButton button;
    parent.addAndMakeVisible(button);
    button.setRounded(true);
    button.setToggleState(true, juce::dontSendNotification);
    parent.setEnabled(false);
    const auto image = paintAt(button, 30, 30);

    // Each layer is faded to 40 % by itself and then blended over the one below, not the finished
    // button as a whole. With opaque colours the centre would thus reach an alpha of 1 - 0.6 x 0.6
    // = 0.64, not 0.4.
    const auto fill = Theme::iconFillOn.withMultipliedAlpha(0.4f);
    EXPECT_TRUE(coloursNear(image.getPixelAt(fillArea.x, fillArea.y), fill, 3))
        << image.getPixelAt(fillArea.x, fillArea.y).toDisplayString(true);
    // The outline's pixel column is half covered by the fill beneath it.
    const auto outline =
        Theme::iconFillOn.withMultipliedAlpha(0.2f).overlaidWith(Theme::iconBorderOn.withMultipliedAlpha(0.4f));
    EXPECT_TRUE(coloursNear(image.getPixelAt(border.x, border.y), outline, 3))
        << image.getPixelAt(border.x, border.y).toDisplayString(true) << " vs " << outline.toDisplayString(true);
    const auto icon = fill.overlaidWith(Theme::iconColourOn.withMultipliedAlpha(0.4f));
    EXPECT_TRUE(coloursNear(image.getPixelAt(centre.x, centre.y), icon, 3))
        << image.getPixelAt(centre.x, centre.y).toDisplayString(true) << " vs " << icon.toDisplayString(true);
}

TEST(IconButton, IconFollowsItsColourIdBackAndForth)
{
    SquareIconButton button;
    button.setColour(IconButton::iconColourId, juce::Colours::red);
    EXPECT_TRUE(coloursNear(paintAt(button, 30, 30).getPixelAt(centre.x, centre.y), juce::Colours::red));
    // Recolouring replaces one known colour by another, so this second change works only if the
    // button remembered that its icon is now red.
    button.setColour(IconButton::iconColourId, juce::Colours::blue);
    EXPECT_TRUE(coloursNear(paintAt(button, 30, 30).getPixelAt(centre.x, centre.y), juce::Colours::blue));
    button.applyDefaultColours();
    EXPECT_TRUE(coloursNear(paintAt(button, 30, 30).getPixelAt(centre.x, centre.y), Theme::iconColour));
}

// Counts how often the button recolours its icon, by wrapping the parsed icon.
class CountingIconButton : public IconButton
{
public:
    CountingIconButton() : IconButton(squareSvg, static_cast<int>(std::strlen(squareSvg)))
    {
        auto counting = std::make_unique<CountingDrawable>();
        // The wrapper takes over the released icon as its child and deletes it with itself. Calls
        // on the wrapper are counted and still recolour the real shapes.
        counting->addAndMakeVisible(icon.release());
        // Taken before the move below empties the local pointer. It stays valid for as long as the
        // button keeps this icon.
        counter = counting.get();
        icon = std::move(counting);
    }
    CountingDrawable* counter = nullptr;
};

TEST(IconButton, RecoloursItsIconOnlyWhenTheColourChanges)
{
    CountingIconButton button;
    paintAt(button, 30, 30);
    paintAt(button, 30, 30);
    EXPECT_EQ(button.counter->calls, 1); // white -> the theme's icon colour, once
    // Setting a colour equal to the current one must not cause another recolouring.
    button.setColour(IconButton::iconColourId, Theme::iconColour);
    paintAt(button, 30, 30);
    EXPECT_EQ(button.counter->calls, 1);
    button.setColour(IconButton::iconColourId, juce::Colours::red);
    paintAt(button, 30, 30);
    EXPECT_EQ(button.counter->calls, 2);
}

TEST(IconButton, EllipseOrRoundedSquareBackground)
{
    qv::uicore::PlusButton button;
    EXPECT_FALSE(button.isRounded());
    auto image = paintAt(button, 30, 30);
    EXPECT_EQ(image.getPixelAt(corner.x, corner.y).getAlpha(), 0); // outside the circle
    EXPECT_TRUE(coloursNear(image.getPixelAt(fillArea.x, fillArea.y), Theme::iconFill));

    button.setRounded(true);
    image = paintAt(button, 30, 30);
    EXPECT_TRUE(coloursNear(image.getPixelAt(corner.x, corner.y), Theme::iconFill));
}

TEST(IconButton, WithoutAParsableIconPaintsOnlyBackgroundAndOutline)
{
    // An unfinished tag gives no drawable, so painting has to cope with a missing icon.
    IconButton button("<svg", 4);
    button.setRounded(true);
    const auto image = paintAt(button, 30, 30);
    EXPECT_TRUE(coloursNear(image.getPixelAt(centre.x, centre.y), Theme::iconFill));
    EXPECT_TRUE(coloursNear(image.getPixelAt(border.x, border.y), Theme::iconBorder));
}

TEST(IconButton, TinyButtonsPaintWithoutFailing)
{
    SquareIconButton button;
    for (int size : {0, 1, 2})
    {
        // With half a pixel taken off each side, these sizes leave a width of -1, 0 and 1 for the
        // shape.
        button.setBounds(0, 0, size, size);
        juce::Image image(juce::Image::ARGB, 4, 4, true);
        juce::Graphics g(image);
        // Painted directly into a fixed 4 x 4 image, since a snapshot of a button of size 0 would
        // have no area to paint. There is nothing to compare: the test passes if painting gets
        // through.
        button.paintEntireComponent(g, false);
    }
}

// Pixels of the icon's own colour, as a mask of its shape.
std::vector<bool> shapeOf(const juce::Image& image, juce::Colour colour)
{
    // Filled row by row, so two masks can be compared only when their images have the same size.
    std::vector<bool> mask;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            mask.push_back(coloursNear(image.getPixelAt(x, y), colour, 10));
    return mask;
}

TEST(PlayPauseButton, PressingShowsOnColoursButTheSwapWaitsForTheToggle)
{
    qv::uicore::PlayPauseButton button;
    EXPECT_TRUE(button.getClickingTogglesState());
    EXPECT_FALSE(button.isRounded());
    // Both icon colours are made the same, so a difference between two masks means another shape
    // and not another colour.
    button.setColour(IconButton::iconColourId, juce::Colours::red);
    button.setColour(IconButton::iconOnColourId, juce::Colours::red);
    const auto play = shapeOf(paintAt(button, 200, 200), juce::Colours::red);

    button.setState(juce::Button::buttonDown);
    const auto pressed = paintAt(button, 200, 200);
    // A press alone keeps the play shape, although the fill and border already show the on
    // colours.
    EXPECT_EQ(shapeOf(pressed, juce::Colours::red), play);
    // Icons fill the inner 56 % (here from x = 44.3); left of it lies plain fill.
    EXPECT_TRUE(coloursNear(pressed.getPixelAt(25, 100), Theme::iconFillOn));
    EXPECT_TRUE(coloursNear(pressed.getPixelAt(0, 100), Theme::iconBorderOn, 10));

    button.setState(juce::Button::buttonNormal);
    button.setToggleState(true, juce::dontSendNotification);
    const auto pause = shapeOf(paintAt(button, 200, 200), juce::Colours::red);
    EXPECT_NE(pause, play);
    // An empty mask would also differ from the play shape, so this makes sure that something was
    // drawn.
    EXPECT_GT(std::count(pause.begin(), pause.end(), true), 500);

    button.setToggleState(false, juce::dontSendNotification);
    EXPECT_EQ(shapeOf(paintAt(button, 200, 200), juce::Colours::red), play);
}

// One row of the table below: how to build a button class, and the shape and click behaviour
// expected of it.
struct IconButtonKind
{
    const char* name;
    // A factory, not a finished button, because test parameters are copied and a component cannot
    // be.
    std::function<std::unique_ptr<IconButton>()> make;
    bool rounded;
    bool togglesOnClick;
};

class IconButtonKinds : public ::testing::TestWithParam<IconButtonKind>
{
};

TEST_P(IconButtonKinds, HasItsShapeToggleModeAndAVisibleIcon)
{
    const auto& kind = GetParam();
    auto button = kind.make();
    EXPECT_EQ(button->isRounded(), kind.rounded);
    EXPECT_EQ(button->getClickingTogglesState(), kind.togglesOnClick);
    EXPECT_TRUE(button->getName().isEmpty());
    const auto icon = shapeOf(paintAt(*button, 100, 100), Theme::iconColour);
    // More than 40 of the 10000 pixels in the icon colour are enough to show that the class was
    // given an icon that parses.
    EXPECT_GT(std::count(icon.begin(), icon.end(), true), 40);
}

template <typename T>
IconButtonKind kind(const char* name, bool rounded, bool toggles)
{
    // T needs a default constructor and IconButton as a base. The name is kept as a pointer, so it
    // has to outlive the tests, as a string literal does.
    return {name, [] { return std::unique_ptr<IconButton>(std::make_unique<T>()); }, rounded, toggles};
}

// The last argument names each case after its row, such as Close, instead of by index. GoogleTest
// needs these names to be unique and made of letters, digits and underscores. A new button class
// is covered once it has a row here.
INSTANTIATE_TEST_SUITE_P(
    IconButton, IconButtonKinds,
    ::testing::Values(
        kind<qv::uicore::CloseButton>("Close", true, false), kind<qv::uicore::CopyButton>("Copy", true, false),
        kind<qv::uicore::CurveButton>("Curve", true, false), kind<qv::uicore::EditButton>("Edit", true, true),
        kind<qv::uicore::EyeButton>("Eye", true, true), kind<qv::uicore::HelpButton>("Help", true, false),
        kind<qv::uicore::MinusButton>("Minus", false, false),
        kind<qv::uicore::PlayPauseButton>("PlayPause", false, true), kind<qv::uicore::PlusButton>("Plus", false, false),
        kind<qv::uicore::RoomButton>("Room", true, false), kind<qv::uicore::StopButton>("Stop", false, false),
        kind<qv::uicore::TrashButton>("Trash", true, false), kind<qv::uicore::TrimButton>("Trim", true, false),
        kind<qv::uicore::WaveformButton>("Waveform", true, false), kind<qv::uicore::WidthButton>("Width", true, false)),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

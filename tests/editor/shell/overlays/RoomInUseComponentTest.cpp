#include "editor/shell/overlays/RoomInUseComponent.h"
#include "core/factory/IPresenter.h"
#include "core/values/Value.h"
#include "editor/shell/EditorPalette.h"
#include "logic/factory/Factory.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using qv::orvela::RoomInUseComponent;
namespace Palette = qv::orvela::EditorPalette;

// Both colours are opaque and differ from each other, so a probe can tell the header from the
// editor background, dimmed or not.
const juce::Colour editorColour{0xFF0D1016};
const juce::Colour headerColour{0xFF1A2029};

/** An editor stand-in: its background, a header with a room menu, a main view, and the
    room-in-use overlay added hidden last, as the editor does. */
struct Editor : juce::Component
{
    // The size is set after the children are added and while their members already exist, because
    // setSize runs resized() at once and that places all of them. JUCE components start invisible,
    // hence the explicit setVisible.
    Editor()
    {
        header.setOpaque(true);
        addAndMakeVisible(header);
        header.addAndMakeVisible(roomMenu);
        addAndMakeVisible(mainView);
        addChildComponent(overlay);
        setSize(960, 700);
        setVisible(true);
    }
    void paint(juce::Graphics& g) override { g.fillAll(editorColour); }
    void resized() override
    {
        header.setBounds(0, 0, getWidth(), 30);
        roomMenu.setBounds(100, 3, 200, 24);
        // At 960 x 700 this covers x 6 to 954 and y 36 to 607. The margins around it show bare
        // editor background, which is what the probes at (3, 650) and (955, 690) read.
        mainView.setBounds(6, 36, getWidth() - 12, getHeight() - 129);
        overlay.setBounds(getLocalBounds());
    }

    struct Header : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(headerColour); }
    } header;
    juce::ComboBox roomMenu{"roomMenu"};
    juce::TextButton mainView{"main view"};
    RoomInUseComponent overlay;
};

// Children are found by position: 0 is the title, 1 the message. A child of another type makes the
// reference cast throw std::bad_cast, which fails the test.
juce::Label& labelOf(RoomInUseComponent& overlay, int index)
{
    return dynamic_cast<juce::Label&>(*overlay.getChildComponent(index));
}

// The overlay clears by itself once the other instance lets go of the room; it used to send the
// user to reload the session for nothing.
TEST(RoomInUseComponent, ExplainsWhyThisInstanceIsSilentAndThatItClearsByItself)
{
    RoomInUseComponent overlay;
    EXPECT_EQ(labelOf(overlay, 0).getText(), "ROOM IN USE");
    EXPECT_EQ(labelOf(overlay, 1).getText(),
              "The room this instance uses is already open elsewhere - in another instance of Orvela, possibly in "
              "another DAW session or another application. This instance stays silent. Close the room there: "
              "within seconds this instance takes it over and this message goes away.");
    EXPECT_EQ(overlay.getNumChildComponents(), 2) << "no buttons: it goes away by itself";
    EXPECT_EQ(labelOf(overlay, 0).findColour(juce::Label::textColourId), Palette::mutedText);
    EXPECT_EQ(labelOf(overlay, 1).findColour(juce::Label::textColourId), Palette::text);
    EXPECT_FLOAT_EQ(labelOf(overlay, 1).getFont().getHeight(), 14.0f);
    EXPECT_EQ(labelOf(overlay, 1).getJustificationType(), juce::Justification(juce::Justification::topLeft));
}

TEST(RoomInUseComponent, CentresItsBoxInTheEditor)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int width, height;
        R title, message;
    };
    // The expected bounds follow from a box 132 high and 0.6 of the width wide, at most 420,
    // centred, with its content inset by 16. For 500 x 400 the box is 300 wide at (100, 134), so
    // the title starts at (116, 150) and is 300 - 32 = 268 wide; the message starts 28 below the
    // title's top.
    const Case cases[] = {
        {960, 700, {286, 300, 388, 18}, {286, 328, 388, 72}}, // box (270, 284, 420, 132)
        {500, 400, {116, 150, 268, 18}, {116, 178, 268, 72}}, // narrower than 700: 0.6 of the width
        {699, 300, {156, 100, 387, 18}, {156, 128, 387, 72}}, // 419.4 rounds to 419
        {960, 100, {286, 0, 388, 18}, {286, 28, 388, 72}},    // lower than the box: y = -16
        {0, 0, {16, -50, 0, 18}, {16, -22, 0, 72}},           // width 0: box and labels of width 0
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        RoomInUseComponent overlay;
        overlay.setSize(c.width + 1, c.height + 1); // a size change, so the layout runs also for 0 x 0
        overlay.setSize(c.width, c.height);
        EXPECT_EQ(labelOf(overlay, 0).getBounds(), c.title);
        EXPECT_EQ(labelOf(overlay, 1).getBounds(), c.message);
    }
}

TEST(RoomInUseComponent, DimsTheWholeEditorAndDrawsThePanel)
{
    Editor editor;
    editor.overlay.setShown(true);
    const auto image = qv::test::paintComponent(editor);

    const auto dimmedHeader = headerColour.overlaidWith(Palette::overlayDim);
    const auto dimmedEditor = editorColour.overlaidWith(Palette::overlayDim);
    // The room menu ends at x = 300, so (500, 15) reads the header's own fill.
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(500, 15), dimmedHeader));
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(3, 650), dimmedEditor));
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(955, 690), dimmedEditor));
    // Inside the box (270, 284, 420, 132), below the message and away from the outline.
    for (const auto& p : {juce::Point<int>(278, 350), juce::Point<int>(480, 408), juce::Point<int>(681, 350)})
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(p.x, p.y), Palette::panel)) << p.toString();

    editor.overlay.setShown(false);
    EXPECT_TRUE(qv::test::coloursNear(qv::test::paintComponent(editor).getPixelAt(500, 15), headerColour));
}

TEST(RoomInUseComponent, ShownItTakesAllMouseInputOverTheWholeEditor)
{
    Editor editor;
    // getComponentAt returns the deepest component hit, which may be a child the combo box made
    // for itself, so both answers count.
    auto* below = editor.getComponentAt(juce::Point<int>(150, 15));
    EXPECT_TRUE(below == &editor.roomMenu || editor.roomMenu.isParentOf(below)) << "hidden, it takes nothing";

    editor.overlay.setShown(true);
    // A child added after it (a later view) still lies below it.
    juce::TextButton lateChild{"added later"};
    lateChild.setBounds(editor.getLocalBounds());
    editor.addAndMakeVisible(lateChild);
    // Even an explicit toFront must not lift the late child over the overlay. The last child is
    // the frontmost in JUCE, which the next check relies on.
    lateChild.toFront(false);
    EXPECT_EQ(editor.getChildren().getLast(), &editor.overlay);
    EXPECT_EQ(editor.overlay.getBounds(), editor.getLocalBounds());

    for (int y = 0; y < editor.getHeight(); y += 10)
        for (int x = 0; x < editor.getWidth(); x += 10)
        {
            auto* hit = editor.getComponentAt(juce::Point<int>(x, y));
            // ASSERT ends the test at the first point that misses, instead of reporting up to 6720
            // grid points.
            ASSERT_TRUE(hit == &editor.overlay || editor.overlay.isParentOf(hit)) << x << ", " << y;
        }
}

TEST(RoomInUseComponent, WindowClicksNeverReachTheViewsBelow)
{
    Editor editor;
    int clicks = 0;
    editor.mainView.onClick = [&] { ++clicks; };
    // Being on the desktop gives the editor the peer that the clicks are sent through.
    editor.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    const auto click = [&](juce::Point<int> position)
    {
        // The peer is told the button state with each event and derives press and release from its
        // changes: no button moves the mouse there, left down presses, no button again releases.
        for (auto buttons :
             {juce::ModifierKeys(), juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys()})
            editor.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(),
                                               buttons, juce::MouseInputSource::defaultPressure,
                                               juce::MouseInputSource::defaultOrientation,
                                               juce::Time::currentTimeMillis());
    };

    click({480, 500});
    EXPECT_EQ(clicks, 1) << "hidden, the overlay lets clicks through";

    editor.overlay.setShown(true);
    click({480, 500});
    click({480, 350}); // on its box
    EXPECT_EQ(clicks, 1);
    editor.removeFromDesktop();
}

TEST(RoomInUseComponent, FollowsTheRoomInUseFlagFromTheStart)
{
    for (bool inUseAtOpen : {true, false})
    {
        SCOPED_TRACE(inUseAtOpen ? "opened while in use" : "opened while free");
        Editor editor;
        qv::orvela::core::Value<bool> roomInUse(inUseAtOpen);
        qv::orvela::core::Factory factory;
        // The overlay starts hidden, so the case that opens in use passes only if creating the
        // presenter applies the current value, before any set().
        auto presenter = factory.createRoomInUseVisibilityPresenter(editor.overlay, roomInUse);
        EXPECT_EQ(editor.overlay.isVisible(), inUseAtOpen);

        // Flipping the flag and flipping it back covers both showing and hiding from either
        // starting state.
        roomInUse.set(!inUseAtOpen);
        EXPECT_EQ(editor.overlay.isVisible(), !inUseAtOpen);
        roomInUse.set(inUseAtOpen);
        EXPECT_EQ(editor.overlay.isVisible(), inUseAtOpen);
    }
}
} // namespace

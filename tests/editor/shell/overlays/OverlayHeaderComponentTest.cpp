/*
 * Tests the strip at the top of an overlay, with a title, a status line and a close button. The
 * header owns a tooltip source and shows its text as the status, so the tests keep a plain pointer
 * to the source and change it from outside. Most use a fake source; the last one puts real
 * adapters on an editor and on an overlay inside it, to show that each status stays with its own
 * part of the window.
 */
#include "editor/shell/overlays/OverlayHeaderComponent.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/status/TooltipSourceAdapter.h"
#include "tests/fakes/FakeTooltipSource.h"
#include "uicore/buttons/CloseButton.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using qv::orvela::OverlayHeaderComponent;
using qv::orvela::TooltipSourceAdapter;
using qv::orvela::testing::FakeTooltipSource;
namespace Palette = qv::orvela::EditorPalette;

juce::Label& overlayStatusLabelOf(OverlayHeaderComponent& header)
{
    // The label is looked up by its component name, so renaming it in the header makes this throw
    // and the test fail, instead of a wrong label being read.
    for (auto* child : header.getChildren())
        if (child->getName() == "overlayHeaderStatus")
            return dynamic_cast<juce::Label&>(*child);
    throw std::logic_error("no status label");
}

qv::uicore::CloseButton& closeButtonOf(OverlayHeaderComponent& header)
{
    for (auto* child : header.getChildren())
        if (auto* button = dynamic_cast<qv::uicore::CloseButton*>(child))
            return *button;
    throw std::logic_error("no close button");
}

/** A source the test keeps a pointer to after handing ownership to the header. */
struct HeaderWithFakeSource
{
    explicit HeaderWithFakeSource(const juce::String& title = "TRIM SETTINGS",
                                  const juce::String& closeTip = "Close without changing the sound.")
    {
        auto owned = std::make_unique<FakeTooltipSource>();
        // The pointer has to be taken before the move, which leaves owned empty. It can be used
        // for as long as the header keeps the source.
        source = owned.get();
        header = std::make_unique<OverlayHeaderComponent>(std::move(owned), title, closeTip);
    }
    FakeTooltipSource* source = nullptr;
    std::unique_ptr<OverlayHeaderComponent> header;
};

void clickAndWait(juce::Button& button)
{
    // The click is posted, not run at once, so the messages must be delivered before its effect
    // can be checked.
    button.triggerClick();
    qv::test::deliverMessages();
}

TEST(OverlayHeaderComponent, LaysOutTitleStatusAndCloseButton)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> title, status, close;
    };
    // The margins are 12 px at the sides and 3 px above and below. At 600 px the close button ends
    // at 588 and starts at 564; the title takes 12 to 132, and the status line fills 142 to 554,
    // 10 px from each. At 100 px the button and its gap leave 12 to 54, so the title gets 42 px
    // and the status none. The button is as wide as it is high, so at a height of 6 it vanishes at
    // 588 and the status line grows to 436.
    const Case cases[] = {
        {600, 30, {12, 3, 120, 24}, {142, 3, 412, 24}, {564, 3, 24, 24}},
        {960, 30, {12, 3, 120, 24}, {142, 3, 772, 24}, {924, 3, 24, 24}},
        {100, 30, {12, 3, 42, 24}, {54, 3, 0, 24}, {64, 3, 24, 24}}, // the status line goes first
        {40, 30, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 16, 24}},   // the close button shrinks last
        {24, 30, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 0, 24}},
        {10, 30, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 0, 24}},
        {600, 6, {12, 3, 120, 0}, {142, 3, 436, 0}, {588, 3, 0, 0}},
        {600, 2, {12, 3, 120, 0}, {142, 3, 436, 0}, {588, 3, 0, 0}},
    };
    // One header goes through all the sizes, so a layout that depended on the size before would
    // show up.
    HeaderWithFakeSource h;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        h.header->setSize(c.width, c.height);
        EXPECT_EQ(h.header->titleLabel.getBounds(), c.title);
        EXPECT_EQ(overlayStatusLabelOf(*h.header).getBounds(), c.status);
        EXPECT_EQ(closeButtonOf(*h.header).getBounds(), c.close);
    }
}

TEST(OverlayHeaderComponent, ShowsItsTitleAndCloseTooltipAndStyle)
{
    struct Case
    {
        juce::String title, closeTip;
    };
    for (const auto& c :
         {Case{"TRIM SETTINGS", "Close without changing the sound."}, Case{"", "Close without saving."}})
    {
        HeaderWithFakeSource h(c.title, c.closeTip);
        auto& title = h.header->titleLabel;
        EXPECT_EQ(title.getName(), "overlayHeaderTitle");
        EXPECT_EQ(title.getText(), c.title);
        EXPECT_EQ(title.getJustificationType(), juce::Justification(juce::Justification::centredLeft));
        EXPECT_EQ(title.findColour(juce::Label::textColourId), Palette::mutedText);
        EXPECT_EQ(closeButtonOf(*h.header).getTooltip(), c.closeTip);
        auto& status = overlayStatusLabelOf(*h.header);
        EXPECT_EQ(status.findColour(juce::Label::textColourId), Palette::text);
        EXPECT_EQ(status.getJustificationType(), juce::Justification(juce::Justification::centredLeft));
        // Holds for the empty title too: its label stays visible with no text.
        EXPECT_TRUE(title.isVisible() && status.isVisible() && closeButtonOf(*h.header).isVisible());
    }
}

TEST(OverlayHeaderComponent, StatusLineFollowsItsTooltipSource)
{
    auto owned = std::make_unique<FakeTooltipSource>();
    // The text is set before the header exists, so the header must read the source when it is
    // built and not just wait for the next change.
    owned->hover("already under the mouse");
    auto* source = owned.get();
    OverlayHeaderComponent header(std::move(owned), "TRIM SETTINGS", "Close without changing the sound.");
    auto& status = overlayStatusLabelOf(header);
    EXPECT_EQ(status.getText(), "already under the mouse");

    source->hover("Länge – 1.0 s");
    EXPECT_EQ(status.getText(), juce::String::fromUTF8("Länge – 1.0 s"));
    source->hover("");
    EXPECT_EQ(status.getText(), "");
}

TEST(OverlayHeaderComponent, CloseButtonCallsOnCloseOnlyWhenSet)
{
    HeaderWithFakeSource h;
    h.header->setSize(600, 30);
    // A new component starts hidden, so without this the check at the end, that closing leaves the
    // header visible, could not pass.
    h.header->setVisible(true);
    auto& close = closeButtonOf(*h.header);
    clickAndWait(close); // nothing is set: nothing happens, nothing fails

    int closes = 0;
    h.header->onClose = [&] { ++closes; };
    clickAndWait(close);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(h.header->isVisible()) << "the header hides nothing itself";
}

TEST(OverlayHeaderComponent, PaintsAHeaderStripWithRoundedTopCorners)
{
    HeaderWithFakeSource h;
    h.header->setSize(600, 30);
    // The sample points avoid the title and the buttons, which lie between x = 12 and 588. The
    // point (1, 28) is just above the bottom line, where a rounded lower corner would leave the
    // strip's colour out.
    const auto image = qv::test::paintComponent(*h.header);
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(6, 15), Palette::headerStrip));   // left margin
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(593, 15), Palette::headerStrip)); // right margin
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(300, 29), Palette::outline));     // bottom line
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);                                     // rounded off
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(1, 28), Palette::headerStrip));   // square bottom
}

// The room editor's case: while it is open, its header's status line describes its controls and
// the editor's own status line is not fed from inside it.
TEST(OverlayHeaderComponent, OverlayStatusLineReadsOnlyItsOwnScope)
{
    juce::Component editor;
    juce::TextButton editorButton;
    editorButton.setTooltip("Switch to the edit view.");
    juce::Component overlay; // the room editor: no tooltip of its own
    juce::TextButton overlayControl;
    overlayControl.setTooltip("Width of the room in metres.");
    editor.addAndMakeVisible(editorButton);
    editor.addAndMakeVisible(overlay);
    overlay.addAndMakeVisible(overlayControl);

    juce::Component* hovered = nullptr;
    // Reads the variable through a reference, so assigning hovered moves the mouse for both
    // adapters at once.
    const auto underMouse = [&] { return hovered; };
    TooltipSourceAdapter editorScope(editor, underMouse);
    auto overlayScope = std::make_unique<TooltipSourceAdapter>(overlay, underMouse);
    // Kept because the header takes over ownership, while the test still has to poll this adapter
    // itself.
    auto* overlayAdapter = overlayScope.get();
    OverlayHeaderComponent header(std::move(overlayScope), "", "Close without saving.");
    // Puts the header's close button inside the overlay, so the overlay's adapter covers its
    // tooltip as well.
    overlay.addAndMakeVisible(header);
    auto& status = overlayStatusLabelOf(header);

    struct Case
    {
        const char* what;
        juce::Component* hovered;
        juce::String overlayStatus;
        std::string editorStatus;
    };
    // The overlay is a child of the editor, so its controls lie inside the editor's tree too. The
    // editor's text must stay empty for them all the same.
    const Case cases[] = {
        {"a control of the overlay", &overlayControl, "Width of the room in metres.", ""},
        {"the overlay's own close button", &closeButtonOf(header), "Close without saving.", ""},
        {"the dimmed area around the box", &overlay, "", ""},
        {"a control of the editor", &editorButton, "", "Switch to the edit view."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        hovered = c.hovered;
        // Both adapters are polled after each move and before either text is read. Otherwise the
        // checks would see the text of the case before.
        editorScope.poll();
        overlayAdapter->poll();
        EXPECT_EQ(status.getText(), c.overlayStatus);
        EXPECT_EQ(editorScope.getTooltip(), c.editorStatus);
    }
}
} // namespace

/*
 * Tests the overlay that shows a notice with one button or a question with two, and the adapters
 * through which presenters use it. A fixture puts the overlay hidden over an owner that has a
 * control of its own; the tests then show texts, press buttons and look at bounds, painted pixels
 * and hit results. Much of the file guards the life of a pending answer, which is given with a
 * question, runs on confirm after the overlay has hidden, and is dropped when something else ends
 * or replaces the question. Button presses are posted as messages, so they must be delivered
 * before a result is read.
 */
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/shell/EditorPalette.h"
#include "editor/shell/overlays/ConfirmationAdapter.h"
#include "editor/shell/overlays/NoticeAdapter.h"

#include "uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qv::orvela::ConfirmationAdapter;
using qv::orvela::ConfirmationComponent;
using qv::orvela::NoticeAdapter;
namespace Palette = qv::orvela::EditorPalette;

// Fully opaque, so the colour expected under the dim can be computed from this one and the dim
// colour alone.
const juce::Colour ownerColour{0xFF3A8A4A};

/** The overlay's owner: paints itself green and holds a control the overlay must cover. */
struct Owner : juce::Component
{
    void paint(juce::Graphics& g) override { g.fillAll(ownerColour); }
};

/** An owner with a control, and the overlay added hidden over its full bounds, as owners do. */
struct OverlayFixture
{
    explicit OverlayFixture(int width = 700, int height = 500)
    {
        owner.setSize(width, height);
        // A component that isn't visible reports nothing at any point, so the hit tests on the
        // owner depend on this.
        owner.setVisible(true);
        control.setBounds(20, 20, 120, 30);
        owner.addAndMakeVisible(control);
        // addChildComponent leaves the overlay hidden, where addAndMakeVisible would show it
        // before a test asks for anything.
        owner.addChildComponent(overlay);
        overlay.setBounds(owner.getLocalBounds());
    }

    // The parts are reached by their child index, so the order in which the overlay adds its
    // children matters here. The casts throw when a label and a button change places, but they
    // can't notice confirm and cancel being swapped.
    juce::Label& title() { return dynamic_cast<juce::Label&>(*overlay.getChildComponent(0)); }
    juce::Label& message() { return dynamic_cast<juce::Label&>(*overlay.getChildComponent(1)); }
    juce::TextButton& confirmButton() { return dynamic_cast<juce::TextButton&>(*overlay.getChildComponent(2)); }
    juce::TextButton& cancelButton() { return dynamic_cast<juce::TextButton&>(*overlay.getChildComponent(3)); }

    void ask(std::function<void()> answer)
    {
        overlay.show("CHANGE ROOM PROPERTIES?", "Are you sure?", "Continue", "Cancel", std::move(answer));
    }

    static void press(juce::Button& button)
    {
        // triggerClick only posts the click. Delivering the messages makes its effects visible to
        // the line after press.
        button.triggerClick();
        qv::test::deliverMessages();
    }

    // Members are destroyed in reverse order, so the overlay and the control go while the owner
    // they are children of still exists.
    Owner owner;
    juce::TextButton control{"control below"};
    ConfirmationComponent overlay;
};

/** Stands in for a presenter that asks through its own adapter and dies with it. */
struct AskingPresenter
{
    explicit AskingPresenter(ConfirmationComponent& overlay) : view(std::make_unique<ConfirmationAdapter>(overlay)) {}
    void ask(int& runs)
    {
        view->confirm("CHANGE ROOM PROPERTIES?", "Are you sure?", "Continue", "Cancel",
                      [this, &runs]
                      {
                          ++runs;
                          lastAnswered = this;
                      });
    }
    // Owned by the presenter, so destroying the presenter destroys its adapter too, while the
    // overlay lives on.
    std::unique_ptr<qv::orvela::core::IConfirmation> view;
    AskingPresenter* lastAnswered = nullptr;
};

/** A left click on a window's peer, delivered as the windowing system would. */
void clickWindow(juce::Component& window, juce::Point<int> position)
{
    const auto send = [&](juce::ModifierKeys buttons)
    {
        window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    };
    // The first event moves the mouse there with no button held, the second presses the left
    // button and the third releases it, which completes the click.
    send({});
    send(juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
    send({});
}

TEST(ConfirmationComponent, CentresItsBoxAndPlacesOneOrTwoButtons)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int width, height;
        R title, message, cancel, confirm, noticeButton;
    };
    // For 700 x 500 the box is 0.6 * 700 = 420 wide and 156 high, so it starts at (140, 172). A 16
    // px margin puts the title at (156, 188) with 420 - 32 = 388 px of width. The message follows
    // at 188 + 18 + 10 = 216 and the buttons at 216 + 54 + 16 = 286. The pair takes 90 + 12 + 90 =
    // 192 px around x = 350, so cancel starts at 254 and confirm at 356; a single button starts at
    // 350 - 45 = 305.
    const Case cases[] = {
        // 420 px wide at most; the two buttons 12 px apart, the single one centred in the box.
        {700,
         500,
         {156, 188, 388, 18},
         {156, 216, 388, 54},
         {254, 286, 90, 26},
         {356, 286, 90, 26},
         {305, 286, 90, 26}},
        {960,
         700,
         {286, 288, 388, 18},
         {286, 316, 388, 54},
         {384, 386, 90, 26},
         {486, 386, 90, 26},
         {435, 386, 90, 26}},
        // 0.6 of a 500 px owner.
        {500,
         400,
         {116, 138, 268, 18},
         {116, 166, 268, 54},
         {154, 236, 90, 26},
         {256, 236, 90, 26},
         {205, 236, 90, 26}},
        // An owner lower than the box puts it partly above its top edge.
        {960, 100, {286, -12, 388, 18}, {286, 16, 388, 54}, {384, 86, 90, 26}, {486, 86, 90, 26}, {435, 86, 90, 26}},
        // A box narrower than the buttons: they overhang it on both sides.
        {40, 300, {24, 88, 0, 18}, {24, 116, 0, 54}, {-72, 186, 90, 26}, {30, 186, 90, 26}, {-21, 186, 90, 26}},
    };
    // In the 40 px case the box is 24 px wide from x = 8, so its margins leave no width and the
    // text area shrinks to nothing at x = 24. The buttons centre on that 24, not on the owner's
    // middle at 20: 24 - 96 = -72 for cancel and 24 - 45 = -21 for the single button.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        OverlayFixture f(c.width, c.height);
        // Notice, question, notice: each shows its own buttons in their own places.
        f.overlay.showNotice("T", "M", "OK");
        EXPECT_FALSE(f.cancelButton().isVisible());
        EXPECT_EQ(f.confirmButton().getBounds(), c.noticeButton);

        // No answer is needed, as this question is never confirmed; the notice below replaces it.
        f.ask(nullptr);
        EXPECT_EQ(f.title().getBounds(), c.title);
        EXPECT_EQ(f.message().getBounds(), c.message);
        EXPECT_TRUE(f.cancelButton().isVisible());
        EXPECT_EQ(f.cancelButton().getBounds(), c.cancel);
        EXPECT_EQ(f.confirmButton().getBounds(), c.confirm);

        f.overlay.showNotice("T", "M", "OK");
        EXPECT_FALSE(f.cancelButton().isVisible());
        EXPECT_EQ(f.confirmButton().getBounds(), c.noticeButton);
    }
}

// The lines a label's text takes at the label's text width, as words wrap and an over-long word
// breaks.
int linesOf(juce::Label& label)
{
    // The border is taken off first because a label draws its text inside it; using the full width
    // would count too few lines.
    const auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds());
    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText(label.getFont(), label.getText(), 0.0f, 0.0f, static_cast<float>(area.getWidth()),
                            juce::Justification::left);
    // The height of all glyphs together, divided by the height of one line. Rounding absorbs the
    // small errors of the floating point layout.
    return juce::roundToInt(glyphs.getBoundingBox(0, -1, true).getHeight() / label.getFont().getHeight());
}

// A message longer than the box's three lines (NAME ALREADY IN USE naming a room of a thousand
// characters) makes the box taller so that every line shows above the button, as far as the
// owner leaves room; a short message keeps the standard box.
TEST(ConfirmationComponent, ALongMessageMakesTheBoxTallerToShowItWhole)
{
    const juce::String tail = "\".\nRooms are told apart by their name, so please give this one a name of its own.";
    const struct
    {
        const char* what;
        juce::String message;
        // Whether the message needs more than the standard 54 px. Three lines of the 14 px font
        // take 42 px and fit.
        bool grows;
    } cases[] = {
        {"three lines", "Another room is already called \"Hall" + tail, false},
        {"a long name", "Another room is already called \"" + juce::String::repeatedString("W", 300) + tail, true},
        {"a long text without a line break", juce::String::repeatedString("word ", 120), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OverlayFixture f(960, 700);
        f.overlay.showNotice("NAME ALREADY IN USE", c.message, "OK");
        auto& message = f.message();
        const int textHeight = message.getBorderSize().subtractedFrom(message.getLocalBounds()).getHeight();
        // The expected line count comes from laying the text out again at the label's own width,
        // so the check holds for whatever font the machine supplies.
        EXPECT_GE(textHeight, juce::roundToInt(linesOf(message) * message.getFont().getHeight()))
            << linesOf(message) << " lines in " << message.getHeight() << " px";
        EXPECT_GE(f.confirmButton().getY(), message.getBottom() + 10) << "the button lies over the message";
        EXPECT_EQ(message.getHeight() > 54, c.grows) << message.getHeight();

        // The panel reaches below where the standard box ends, in its left margin (no text).
        const int standardBottom = (700 - 156) / 2 + 156;
        const auto image = qv::test::paintComponent(f.owner);
        const auto below = image.getPixelAt(message.getX() - 8, standardBottom + 8);
        EXPECT_EQ(qv::test::coloursNear(below, Palette::panel), c.grows) << below.toDisplayString(true);
    }

    // A message taller than the owner: the box stops 16 px short of its edges.
    OverlayFixture f(960, 300);
    f.overlay.showNotice("NAME ALREADY IN USE", juce::String::repeatedString("W", 3000), "OK");
    // The message starts 16 + 18 + 10 = 44 px below the box's top (margin, title, gap), so
    // subtracting 44 gives the top edge. Adding the 16 px margin to the button's bottom gives the
    // lower edge, which must be 284.
    EXPECT_EQ(f.message().getY() - 44, 16);
    EXPECT_EQ(f.confirmButton().getBottom() + 16, 300 - 16);
}

TEST(ConfirmationComponent, AdaptersShowThePresentersTextsAndButtonsExactly)
{
    OverlayFixture f;
    EXPECT_FALSE(f.overlay.isVisible()) << "added hidden";

    NoticeAdapter notice(f.overlay);
    const std::string message =
        "take.mp3 could not be loaded.\nUse a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz.";
    notice.notify("UNSUPPORTED SOUNDFILE", message, "OK");
    EXPECT_TRUE(f.overlay.isVisible());
    EXPECT_EQ(f.title().getText(), "UNSUPPORTED SOUNDFILE");
    EXPECT_EQ(f.message().getText(), juce::String(message));
    EXPECT_EQ(f.confirmButton().getButtonText(), "OK");
    EXPECT_FALSE(f.cancelButton().isVisible());

    ConfirmationAdapter confirmation(f.overlay);
    confirmation.confirm("CHANGE ROOM PROPERTIES?",
                         "Are you sure you want to change the room properties? This triggers the re-rendering of "
                         "all gestures and may take a while.",
                         "Continue", "Cancel", [] {});
    EXPECT_EQ(f.title().getText(), "CHANGE ROOM PROPERTIES?");
    EXPECT_TRUE(f.message().getText().startsWith("Are you sure you want to change the room properties?"));
    EXPECT_EQ(f.confirmButton().getButtonText(), "Continue");
    EXPECT_EQ(f.cancelButton().getButtonText(), "Cancel");
    EXPECT_TRUE(f.cancelButton().isVisible());

    // Texts cross as UTF-8 bytes, unchanged.
    confirmation.notify("NAME ALREADY IN USE", "Another room is already called \"Küche – groß\".", "OK");
    // The expected text goes through fromUTF8 because juce::String takes a plain char literal to
    // be ASCII.
    EXPECT_EQ(f.message().getText(), juce::String::fromUTF8("Another room is already called \"Küche – groß\"."));
    EXPECT_FALSE(f.cancelButton().isVisible());

    EXPECT_EQ(f.title().findColour(juce::Label::textColourId), Palette::mutedText);
    EXPECT_EQ(f.message().findColour(juce::Label::textColourId), Palette::text);
    EXPECT_FLOAT_EQ(f.message().getFont().getHeight(), 14.0f);
    EXPECT_EQ(f.message().getJustificationType(), juce::Justification(juce::Justification::topLeft));
}

TEST(ConfirmationComponent, RunsAnAnswerAtMostOnceAndOnlyOnConfirm)
{
    struct Case
    {
        const char* what;
        // The std::function type fixes the parameter types of the generic lambdas below. An answer
        // passed as stale must not run in any case, so one check after the steps covers them all.
        std::function<void(OverlayFixture&, std::function<void()> answer, std::function<void()> stale)> steps;
        int answerRuns;
    };
    const Case cases[] = {
        {"confirm runs it",
         [](auto& f, auto answer, auto)
         {
             f.ask(answer);
             f.press(f.confirmButton());
         },
         1},
        {"cancel runs nothing",
         [](auto& f, auto answer, auto)
         {
             f.ask(answer);
             f.press(f.cancelButton());
         },
         0},
        {"a second click on confirm runs nothing more",
         [](auto& f, auto answer, auto)
         {
             f.ask(answer);
             // Both clicks are only posted here and the press adds a third before anything is
             // delivered. The first one handled hides the overlay and uses up the answer, so the
             // other two find nothing to run.
             f.confirmButton().triggerClick();
             f.confirmButton().triggerClick();
             f.press(f.confirmButton());
         },
         1},
        {"a newer question replaces the answer; only the last can run",
         [](auto& f, auto answer, auto stale)
         {
             f.ask(stale);
             f.ask(answer);
             f.press(f.confirmButton());
         },
         1},
        {"a notice drops the pending answer",
         [](auto& f, auto, auto stale)
         {
             f.ask(stale);
             f.overlay.showNotice("UNSUPPORTED SOUNDFILE", "x", "OK");
             f.press(f.confirmButton());
         },
         0},
        {"hidden by its owner, the answer is dropped, also when shown again",
         [](auto& f, auto, auto stale)
         {
             f.ask(stale);
             // Hiding must drop the answer at once. If that waited for the next question, showing
             // the overlay again would bring back a button that still runs it.
             f.overlay.setVisible(false);
             f.overlay.setVisible(true);
             f.press(f.confirmButton());
         },
         0},
        {"a question asked again after its owner hid it runs normally",
         [](auto& f, auto answer, auto stale)
         {
             f.ask(stale);
             f.overlay.setVisible(false);
             f.ask(answer);
             f.press(f.confirmButton());
         },
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OverlayFixture f;
        int runs = 0, staleRuns = 0;
        // The counters are captured by reference, so copies of an answer made on the way into the
        // overlay still count in the same place.
        c.steps(
            f, [&] { ++runs; }, [&] { ++staleRuns; });
        EXPECT_EQ(runs, c.answerRuns);
        EXPECT_EQ(staleRuns, 0);
        EXPECT_FALSE(f.overlay.isVisible());
    }
}

TEST(ConfirmationComponent, AnAnswerNeverRunsOnADestroyedPresenter)
{
    OverlayFixture f;
    int runs = 0;
    auto presenter = std::make_unique<AskingPresenter>(f.overlay);
    presenter->ask(runs);
    presenter.reset(); // the room editor's presenters go before the overlay does

    // The question stays up although nobody waits for its answer any more; confirming it just
    // closes the overlay.
    EXPECT_TRUE(f.overlay.isVisible());
    f.press(f.confirmButton());
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(f.overlay.isVisible());

    // A living presenter still gets its answer.
    AskingPresenter alive(f.overlay);
    alive.ask(runs);
    f.press(f.confirmButton());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(alive.lastAnswered, &alive);
}

TEST(ConfirmationComponent, DestroyedWithAPendingAnswerDropsItWithoutRunningIt)
{
    auto capture = std::make_shared<int>(0);
    int runs = 0;
    {
        OverlayFixture f;
        f.ask([capture, &runs] { ++runs; });
        // One reference is the test's own and the other is in the answer the overlay holds. This
        // also shows that no further copy was left behind while asking.
        EXPECT_EQ(capture.use_count(), 2);
    }
    EXPECT_EQ(capture.use_count(), 1) << "the answer was released";
    EXPECT_EQ(runs, 0);
}

TEST(ConfirmationComponent, AnAnswerMayShowAFollowUpNotice)
{
    OverlayFixture f;
    std::vector<bool> visibility;
    f.overlay.onVisibilityChanged = [&](bool visible) { visibility.push_back(visible); };

    // The answer uses the overlay from inside the overlay's own button handling. If hiding came
    // after the answer, it would take this new notice away at once.
    f.ask([&] { f.overlay.showNotice("ROOM NOT SAVED", "The room could not be written.", "OK"); });
    f.press(f.confirmButton());

    EXPECT_TRUE(f.overlay.isVisible()) << "hidden before the answer ran, so the notice stays";
    EXPECT_EQ(f.title().getText(), "ROOM NOT SAVED");
    EXPECT_FALSE(f.cancelButton().isVisible());
    // True for the question, false for the press that hides it, true for the notice shown by the
    // answer.
    EXPECT_EQ(visibility, (std::vector<bool>{true, false, true}));

    f.press(f.confirmButton());
    EXPECT_FALSE(f.overlay.isVisible());
    EXPECT_EQ(visibility.back(), false);
}

// A notice whose news became untrue is taken away by the adapter that showed it, and only while
// the overlay still shows that notice: what the user closed, or what was shown over it since (a
// question whose answer must not be lost), stays as it is.
TEST(ConfirmationComponent, AWithdrawnNoticeGoesOnlyWhileItIsTheOneShown)
{
    const struct
    {
        const char* what;
        // Runs between notify and withdraw, to change what the overlay shows without telling the
        // adapter.
        std::function<void(OverlayFixture&)> after;
        bool visibleAfterWithdraw;
        const char* title;
    } cases[] = {
        {"still up", [](OverlayFixture&) {}, false, nullptr},
        {"closed by its button, then another notice shown",
         [](OverlayFixture& f)
         {
             f.press(f.confirmButton());
             // Shown on the overlay directly, so the adapter can't know of it from its own calls.
             // That the overlay is visible isn't enough reason to withdraw: it must still show the
             // adapter's notice.
             f.overlay.showNotice("ROOM NOT SAVED", "The room could not be written.", "OK");
         },
         true, "ROOM NOT SAVED"},
        {"a question shown over it", [](OverlayFixture& f) { f.ask([] {}); }, true, "CHANGE ROOM PROPERTIES?"},
        {"closed by its button", [](OverlayFixture& f) { f.press(f.confirmButton()); }, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        OverlayFixture f;
        NoticeAdapter notice(f.overlay);
        notice.notify("ROOM CAN'T BE OPENED", "Its room.json is damaged.", "OK");
        c.after(f);
        notice.withdraw();
        EXPECT_EQ(f.overlay.isVisible(), c.visibleAfterWithdraw);
        // A null title marks the cases that end hidden, where the text no longer matters.
        if (c.title != nullptr)
        {
            EXPECT_EQ(f.title().getText(), c.title);
        }
    }

    // Through the question adapter too: its own notice goes, another adapter's stays.
    OverlayFixture f;
    ConfirmationAdapter adapter(f.overlay);
    NoticeAdapter other(f.overlay);
    adapter.notify("ROOM CAN'T BE OPENED", "Its room.json is damaged.", "OK");
    adapter.withdraw();
    EXPECT_FALSE(f.overlay.isVisible());
    adapter.notify("ROOM CAN'T BE OPENED", "Its room.json is damaged.", "OK");
    // A second adapter on the same overlay replaces the notice, so the first adapter's withdraw
    // has to leave it alone.
    other.notify("ROOM NOT SAVED", "The room could not be written.", "OK");
    adapter.withdraw();
    EXPECT_TRUE(f.overlay.isVisible());
}

TEST(ConfirmationComponent, AShownOverlayTakesEveryClickInItsOwner)
{
    OverlayFixture f;
    EXPECT_EQ(f.owner.getComponentAt(juce::Point<int>(50, 30)), &f.control) << "hidden, it takes nothing";

    f.overlay.showNotice("UNSUPPORTED SOUNDFILE", "x", "OK");
    for (int y = 0; y < f.owner.getHeight(); y += 20)
        for (int x = 0; x < f.owner.getWidth(); x += 20)
        {
            auto* hit = f.owner.getComponentAt(juce::Point<int>(x, y));
            // A hit on a label or button inside the overlay counts as well. A null hit fails, as
            // the overlay is no parent of it.
            ASSERT_TRUE(hit == &f.overlay || f.overlay.isParentOf(hit)) << x << ", " << y;
        }
}

TEST(ConfirmationComponent, WindowClicksReachOnlyTheOverlayWhileItShows)
{
    OverlayFixture f;
    int controlClicks = 0, runs = 0;
    f.control.onClick = [&] { ++controlClicks; };
    // Gives the owner the window peer that clickWindow sends its events through.
    f.owner.addToDesktop(juce::ComponentPeer::windowIsTemporary);

    clickWindow(f.owner, {80, 35});
    EXPECT_EQ(controlClicks, 1) << "hidden, the overlay lets clicks through";

    f.ask([&] { ++runs; });
    clickWindow(f.owner, {80, 35});   // on the control, under the dim
    clickWindow(f.owner, {200, 220}); // on the box, off its buttons
    EXPECT_EQ(controlClicks, 1);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(f.overlay.isVisible());

    // The button's bounds count from the overlay's corner, and the overlay covers the owner from
    // (0, 0), so they serve as window positions unchanged.
    clickWindow(f.owner, f.confirmButton().getBounds().getCentre());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(f.overlay.isVisible());
    f.owner.removeFromDesktop();
}

TEST(ConfirmationComponent, ANoticeStaysOnTopOfSiblingsAddedOrRaisedLater)
{
    OverlayFixture f;
    f.overlay.showNotice("UNSUPPORTED SOUNDFILE", "x", "OK");

    // The edit view mounts a new gesture editor while the notice shows (a shift-click on a key).
    juce::TextButton mounted{"mounted later"};
    mounted.setBounds(f.owner.getLocalBounds());
    f.owner.addAndMakeVisible(mounted);
    f.control.toFront(false);

    // Later children lie above earlier ones, for painting and for the mouse, so the overlay has to
    // be last even after another child was added and one was raised.
    EXPECT_EQ(f.owner.getChildren().getLast(), &f.overlay);
    EXPECT_EQ(f.owner.getComponentAt(juce::Point<int>(50, 30)), &f.overlay);
    EXPECT_EQ(f.owner.getComponentAt(juce::Point<int>(600, 450)), &f.overlay);
}

TEST(ConfirmationComponent, DimsItsOwnerAndDrawsThePanel)
{
    OverlayFixture f;
    auto image = qv::test::paintComponent(f.owner);
    EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(300, 20), ownerColour)) << "hidden, it paints nothing";

    f.overlay.showNotice("UNSUPPORTED SOUNDFILE", "x", "OK");
    image = qv::test::paintComponent(f.owner);
    const auto dimmed = ownerColour.overlaidWith(Palette::overlayDim);
    // All three points lie outside the box and away from the control, so the owner's plain colour
    // is what the dim covers.
    for (const auto& p : {juce::Point<int>(300, 20), juce::Point<int>(10, 490), juce::Point<int>(690, 250)})
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(p.x, p.y), dimmed)) << p.toString();
    // Inside the box (140, 172, 420, 156), in its margins, away from the outline and the text.
    for (const auto& p : {juce::Point<int>(148, 250), juce::Point<int>(552, 250), juce::Point<int>(350, 320)})
        EXPECT_TRUE(qv::test::coloursNear(image.getPixelAt(p.x, p.y), Palette::panel)) << p.toString();
}
} // namespace

// One card of the gesture list on its own: layout, what it paints, how a press, the name
// editor, the key box, the colour stripe and dropped files reach its callbacks, and that a
// callback may delete the card (as a list refresh does) without the card touching itself after.
#include "tests/editor/panels/gesture_list/GestureListTestSupport.h"

#include "editor/shell/EditorPalette.h"
#include "uicore/GuiTestSupport.h"
#include "uicore/theme/ColorPalette.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace qv::orvela;
using namespace qv::orvela::test;

const juce::Colour cardFill{0xFF141821};
const juce::Colour selectedFill{0xFF182338};
const juce::Colour selectionBlue{0xFF3A6AD8};

juce::Label& nameLabelOf(GestureRowComponent& card)
{
    return descendant<juce::Label>(card, "nameLabel");
}
juce::ComboBox& keyBoxOf(GestureRowComponent& card)
{
    return descendant<juce::ComboBox>(card, "keyBox");
}

juce::CallOutBox* findRowCallOut()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
            if (box->isVisible())
                return box;
    return nullptr;
}

/** A card in a window of its own, at the list's standard row size. */
struct CardInWindow
{
    CardInWindow()
    {
        host.setSize(276, 60);
        card = std::make_unique<GestureRowComponent>();
        card->setBounds(host.getLocalBounds());
        host.addAndMakeVisible(*card);
        window = std::make_unique<DesktopWindow>(host);
    }

    ~CardInWindow()
    {
        juce::PopupMenu::dismissAllActiveMenus();
        if (auto* box = findRowCallOut())
            box->dismiss();
        pump(50);
    }

    juce::Component host;
    std::unique_ptr<GestureRowComponent> card;
    std::unique_ptr<DesktopWindow> window;
};

TEST(GestureRowComponent, LayoutFollowsTheCardSize)
{
    const struct
    {
        int width;
        int height;
        juce::Rectangle<int> keyBox;
        juce::Rectangle<int> soundfileLabel;
        juce::Rectangle<int> thumbnail;
        juce::Rectangle<int> spinner;
    } cases[] = {
        {276, 60, {12, 19, 58, 22}, {76, 32, 140, 16}, {221, 10, 40, 40}, {192, 13, 18, 18}},
        {276, 50, {12, 14, 58, 22}, {76, 32, 140, 16}, {221, 5, 40, 40}, {192, 13, 18, 18}},
        // Narrow: the spinner has 10 px left between the name and the thumbnail.
        {263, 60, {12, 19, 58, 22}, {76, 32, 127, 16}, {208, 10, 40, 40}, {192, 17, 10, 10}},
        {200, 60, {12, 19, 58, 22}, {76, 32, 64, 16}, {145, 10, 40, 40}, {192, 22, 0, 0}},
        {0, 0, {12, -9, 58, 22}, {76, 32, 0, 16}, {-53, -18, 40, 40}, {192, 22, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        GestureRowComponent card;
        card.setSize(c.width, c.height);
        card.resized(); // a new card is already 0 by 0, so setSize alone would not lay it out
        EXPECT_EQ(keyBoxOf(card).getBounds(), c.keyBox);
        EXPECT_EQ(nameLabelOf(card).getBounds(), juce::Rectangle<int>(76, 12, 110, 20));
        EXPECT_EQ(descendant<juce::Label>(card, "soundfileLabel").getBounds(), c.soundfileLabel);
        EXPECT_EQ(descendant<juce::TextButton>(card).getBounds(), juce::Rectangle<int>(76, 33, 44, 14));
        EXPECT_EQ(descendant<juce::Label>(card, "dropHintLabel").getBounds(), juce::Rectangle<int>(126, 32, 95, 16));
        EXPECT_EQ(descendant<TrajectoryThumbnailComponent>(card).getBounds(), c.thumbnail);
        EXPECT_EQ(descendant<juce::Component>(card, "statusSpinner").getBounds(), c.spinner);
    }
}

TEST(GestureRowComponent, SoundfileLineShowsNameChannelsAndTrimmedLength)
{
    const struct
    {
        const char* name;
        int channels;
        float seconds;
        const char* expected;
    } cases[] = {
        {"kick.wav", 2, 2.24f, "kick.wav [s] \xc2\xb7 2.2s"},
        {"bee.wav", 1, 0.05f, "bee.wav [m] \xc2\xb7 0.1s"},
        {"room tone.aif", 1, 0.0f, "room tone.aif [m]"},
        {"odd.wav", 0, 0.0f, "odd.wav"},
    };
    for (const auto& c : cases)
    {
        GestureRowComponent card;
        card.setSoundfileName(juce::String::fromUTF8(c.name));
        card.setNumChannels(c.channels);
        card.setTrimmedLength(c.seconds);
        auto& label = descendant<juce::Label>(card, "soundfileLabel");
        EXPECT_EQ(label.getText(), juce::String::fromUTF8(c.expected));
        EXPECT_TRUE(label.isVisible());
        EXPECT_FALSE(descendant<juce::TextButton>(card).isVisible());
        EXPECT_FALSE(descendant<juce::Label>(card, "dropHintLabel").isVisible());
    }

    // Without a sound the Load button and the hint take the line.
    GestureRowComponent card;
    card.setSoundfileName("kick.wav");
    card.setSoundfileName({});
    EXPECT_FALSE(descendant<juce::Label>(card, "soundfileLabel").isVisible());
    EXPECT_TRUE(descendant<juce::TextButton>(card).isVisible());
    EXPECT_TRUE(descendant<juce::Label>(card, "dropHintLabel").isVisible());
}

// A sound missing from the room's folder is told on the card, as the inspector's empty source
// panel tells it: a warning dot leads the line, which names the sound in the warning colour
// without channels or length. An import in progress, a sound back in place or no sound at all
// shows no dot.
TEST(GestureRowComponent, AMissingSoundIsMarkedWithAWarningDotBeforeItsName)
{
    const juce::Colour warning = EditorPalette::warning;
    GestureRowComponent card;
    card.setSize(276, 60);
    card.setSoundfileName("bee.wav");
    card.setNumChannels(1);
    card.setTrimmedLength(1.2f);
    auto& label = descendant<juce::Label>(card, "soundfileLabel");
    const juce::String plainTooltip = label.getTooltip();
    // The dot's centre: without the dot the line's text may lie there, never in the warning colour.
    const auto dotCentre = [&card] { return qv::test::paintComponent(card).getPixelAt(84, 40); };
    EXPECT_NE(dotCentre(), warning);

    card.setSoundMissing(true);
    EXPECT_EQ(dotCentre(), warning);
    EXPECT_EQ(label.getText(), "Missing sound: bee.wav");
    EXPECT_EQ(label.findColour(juce::Label::textColourId), warning);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(87, 32, 129, 16)) << "the line makes way for the dot";
    EXPECT_NE(label.getTooltip(), plainTooltip);
    card.setSelected(true);
    EXPECT_EQ(dotCentre(), warning);

    card.setImportingFile("wind.wav");
    EXPECT_NE(dotCentre(), warning);
    EXPECT_TRUE(label.getText().startsWith("Importing wind.wav"));
    card.setImportingFile({});
    EXPECT_EQ(dotCentre(), warning);

    card.setSoundMissing(false);
    EXPECT_NE(dotCentre(), warning);
    EXPECT_EQ(label.getText(), juce::String::fromUTF8("bee.wav [m] \xc2\xb7 1.2s"));
    EXPECT_NE(label.findColour(juce::Label::textColourId), warning);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(76, 32, 140, 16));
    EXPECT_EQ(label.getTooltip(), plainTooltip);

    // Without a sound the Load button takes the line, and no dot is drawn.
    card.setSoundMissing(true);
    card.setSoundfileName({});
    EXPECT_NE(dotCentre(), warning);
}

TEST(GestureRowComponent, PaintsSelectionStripeBadgeStatusAndDropHighlight)
{
    GestureRowComponent card;
    card.setSize(276, 60);
    card.setName("Kick");
    card.setColour(juce::Colour(0xFFE0A030));
    const juce::Point<int> plain(40, 52); // inside the card, clear of every child

    auto image = qv::test::paintComponent(card);
    EXPECT_EQ(image.getPixelAt(plain.x, plain.y), cardFill);
    EXPECT_EQ(image.getPixelAt(3, 30), juce::Colour(0xFFE0A030));

    card.setSelected(true);
    image = qv::test::paintComponent(card);
    EXPECT_EQ(image.getPixelAt(plain.x, plain.y), selectedFill);

    // The badge sits right after the name's text: its fill left of the count's text.
    auto& name = nameLabelOf(card);
    const int badgeX =
        name.getX() +
        std::min(name.getWidth(), static_cast<int>(std::ceil(name.getFont().getStringWidthFloat("Kick")))) + 5;
    const juce::Point<int> badgeFill(badgeX + 2, 22);
    card.setUseCount(1);
    EXPECT_EQ(qv::test::paintComponent(card).getPixelAt(badgeFill.x, badgeFill.y), selectedFill);
    card.setUseCount(3);
    EXPECT_EQ(qv::test::paintComponent(card).getPixelAt(badgeFill.x, badgeFill.y), juce::Colour(0xFF2E3949));

    // The status pill's outline in the status colour; none without a status text.
    const juce::Point<int> pillEdge(name.getRight() + 6, 22);
    EXPECT_EQ(qv::test::paintComponent(card).getPixelAt(pillEdge.x, pillEdge.y), selectedFill);
    card.setRenderStatus("READY", selectionBlue, false);
    const auto edge = qv::test::paintComponent(card).getPixelAt(pillEdge.x, pillEdge.y);
    // The 1 px line straddles the pixel's edge: a blend of the card and the status colour.
    EXPECT_GT(edge.getBlue(), selectedFill.getBlue() + 0x30) << edge.toString();
    EXPECT_LT(edge.getBlue(), selectionBlue.getBlue()) << edge.toString();

    card.setSelected(false);
    card.fileDragEnter({}, 10, 10);
    image = qv::test::paintComponent(card);
    EXPECT_TRUE(
        qv::test::coloursNear(image.getPixelAt(plain.x, plain.y), cardFill.overlaidWith(juce::Colour(0x333A6AD8))));
    card.fileDragExit({});
    EXPECT_EQ(qv::test::paintComponent(card).getPixelAt(plain.x, plain.y), cardFill);
}

TEST(GestureRowComponent, SpinnerTurnsInTheStatusColourOnlyWhileAsked)
{
    GestureRowComponent card;
    auto& spinner = descendant<juce::Component>(card, "statusSpinner");
    EXPECT_FALSE(spinner.isVisible());
    card.setRenderStatus({}, juce::Colour(0xFF7EC8FF), true);
    EXPECT_TRUE(spinner.isVisible());
    EXPECT_EQ(spinner.findColour(0x2006000), juce::Colour(0xFF7EC8FF));
    card.setRenderStatus("READY", selectionBlue, false);
    EXPECT_FALSE(spinner.isVisible());
}

TEST(GestureRowComponent, APressOnAChildSelectsFirstAndTheNameOpensOnlyOnceSelected)
{
    CardInWindow fixture;
    auto& card = *fixture.card;
    int clicks = 0;
    card.onClicked = [&]
    {
        ++clicks;
        card.setSelected(true); // as the selection presenter answers
    };

    // The key box: the card hears the press as well (the popup opens later, asynchronously).
    fixture.window->click(keyBoxOf(card), {29, 11});
    EXPECT_EQ(clicks, 1);
    pump(50);
    juce::PopupMenu::dismissAllActiveMenus();
    pump(50);
    card.setSelected(false);

    auto& name = nameLabelOf(card);
    fixture.window->click(name, {20, 10});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(name.isBeingEdited());
    fixture.window->click(name, {20, 10});
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(name.isBeingEdited());
    name.hideEditor(true);
}

// The field shows a pasted name as it will be kept: a blank for each run of control characters
// (a tab, \x01, DEL), and no more than twenty bytes of UTF-8, the blank counted, not the run.
TEST(GestureRowComponent, NameEditorReplacesControlCharactersAndKeepsTheNameWithinTwentyBytesOfUtf8)
{
    const juce::String e = juce::String::fromUTF8("\xc3\xa9");        // two bytes
    const juce::String euro = juce::String::fromUTF8("\xe2\x82\xac"); // three bytes
    const struct
    {
        const char* what;
        juce::String start;
        juce::Range<int> selection; // replaced by the typed text
        juce::String typed;
        juce::String expected;
    } cases[] = {
        {"a 21st character",
         juce::String::repeatedString("a", 20),
         {20, 20},
         "b",
         juce::String::repeatedString("a", 20)},
        {"an 11th accented letter",
         juce::String::repeatedString(e, 10),
         {10, 10},
         "e",
         juce::String::repeatedString(e, 10)},
        {"a euro sign after 18 bytes",
         juce::String::repeatedString("a", 18),
         {18, 18},
         euro,
         juce::String::repeatedString("a", 18)},
        {"an accent after 18 bytes",
         juce::String::repeatedString("a", 18),
         {18, 18},
         e,
         juce::String::repeatedString("a", 18) + e},
        {"a paste of 15 accents", {}, {0, 0}, juce::String::repeatedString(e, 15), juce::String::repeatedString(e, 10)},
        {"a paste with a tab, \\x01 and DEL", "Kick", {4, 4}, "\tdrum\x01\x7F 2", "Kick drum  2"},
        {"a run of controls after 18 bytes",
         juce::String::repeatedString("a", 18),
         {18, 18},
         "\t\t\x01"
         "b",
         juce::String::repeatedString("a", 18) + " b"},
        {"text replacing a selection",
         juce::String::repeatedString(e, 10),
         {8, 10},
         "wxyz",
         juce::String::repeatedString(e, 8) + "wxyz"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GestureRowComponent card;
        card.setSize(276, 60);
        card.setName(c.start);
        juce::String renamed = "<none>";
        card.onRenamed = [&](const juce::String& text) { renamed = text; };
        auto& editor = openNameEditor(card);
        editor.setHighlightedRegion(c.selection);
        editor.insertTextAtCaret(c.typed);
        EXPECT_EQ(editor.getText(), c.expected);
        nameLabelOf(card).hideEditor(false);
        EXPECT_EQ(renamed, c.expected == c.start ? juce::String("<none>") : c.expected); // unchanged sends nothing
        EXPECT_LE(renamed.getNumBytesAsUTF8(), 20u);
    }
}

TEST(GestureRowComponent, KeyBoxGreysOutTakenKeysAndReportsPicks)
{
    GestureRowComponent card;
    card.getTakenKeys = [] { return std::vector<int>{5, 60, 200, -3}; };
    std::vector<int> picked;
    card.onKeyChosen = [&](int key) { picked.push_back(key); };
    auto& keyBox = keyBoxOf(card);

    EXPECT_EQ(keyBox.getNumItems(), 128);
    EXPECT_EQ(keyBox.getItemText(0), "C-1");
    EXPECT_EQ(keyBox.getItemText(60), "C4");
    EXPECT_EQ(keyBox.getItemText(127), "G9");

    card.setKey(69);
    EXPECT_EQ(keyBox.getSelectedId(), 70);
    keyBox.setItemEnabled(100, false); // left from an earlier popup
    dynamic_cast<qv::uicore::ComboBox&>(keyBox).onMouseDown();
    for (int key = 0; key < 128; ++key)
        EXPECT_EQ(keyBox.isItemEnabled(key + 1), key != 5 && key != 60) << key;

    keyBox.setSelectedId(62, juce::sendNotificationSync);
    EXPECT_EQ(picked, std::vector<int>{61}); // setKey above told nobody
}

TEST(GestureRowComponent, TakesOnlyOneSupportedSoundfileFromADrag)
{
    TemporaryHome home;
    const auto folder = home.getFolder();
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    ASSERT_TRUE(writeSoundFile(wav, folder.getChildFile("mono.wav"), sines(1, 480, 48000.0), 48000.0, 16));
    ASSERT_TRUE(writeSoundFile(wav, folder.getChildFile("Kick.WAV"), sines(1, 480, 48000.0), 48000.0, 16));
    ASSERT_TRUE(writeSoundFile(wav, folder.getChildFile("slow.wav"), sines(1, 220, 22050.0), 22050.0, 16));
    ASSERT_TRUE(writeSoundFile(wav, folder.getChildFile("three.wav"), sines(3, 480, 48000.0), 48000.0, 16));
    ASSERT_TRUE(writeSoundFile(wav, folder.getChildFile("song.MP3"), sines(1, 480, 48000.0), 48000.0, 16));
    ASSERT_TRUE(writeSoundFile(aiff, folder.getChildFile("stereo.aif"), sines(2, 441, 44100.0), 44100.0, 24));
    ASSERT_TRUE(folder.getChildFile("noise.wav").replaceWithText("not a sound at all"));
    ASSERT_TRUE(folder.getChildFile("folder.wav").createDirectory());
    const auto path = [&](const char* name) { return folder.getChildFile(name).getFullPathName(); };

    const struct
    {
        juce::StringArray files;
        bool taken;
    } cases[] = {
        {{path("mono.wav")}, true},   {{path("Kick.WAV")}, true}, // the extension's case does not matter
        {{path("slow.wav")}, true},                               // the rate is the importer's to judge
        {{path("stereo.aif")}, true}, {{path("three.wav")}, false},  {{path("song.MP3")}, false},
        {{path("noise.wav")}, false}, {{path("folder.wav")}, false}, {{path("mono.wav"), path("Kick.WAV")}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.files.joinIntoString(", "));
        GestureRowComponent card;
        std::vector<juce::File> chosen;
        card.onSoundfileChosen = [&](const juce::File& file) { chosen.push_back(file); };
        EXPECT_EQ(card.isInterestedInFileDrag(c.files), c.taken);
        card.filesDropped(c.files, 10, 10);
        ASSERT_EQ(chosen.size(), c.taken ? 1u : 0u);
        if (c.taken)
        {
            EXPECT_EQ(chosen[0].getFullPathName(), c.files[0]);
        }
    }
}

// The framework's stock alert looked unlike the rest of the window (its icon cut off at the left):
// every file the chooser gives goes on, and the list answers a refusal with its themed notice.
TEST(GestureRowComponent, HandsOnEveryFileTheChooserGivesAndOpensNoWindowOfItsOwn)
{
    TemporaryHome home;
    const auto folder = home.getFolder();
    juce::WavAudioFormat wav;
    ASSERT_TRUE(writeSoundFile(wav, folder.getChildFile("song.MP3"), sines(1, 480, 48000.0), 48000.0, 16));
    ASSERT_TRUE(folder.getChildFile("empty.wav").create());
    ASSERT_TRUE(folder.getChildFile("notes.wav").replaceWithText("not a sound at all"));
    ASSERT_TRUE(writeSoundFile(wav, folder.getChildFile("mono.wav"), sines(1, 480, 48000.0), 48000.0, 16));

    GestureRowComponent card;
    std::vector<juce::File> chosen;
    card.onSoundfileChosen = [&](const juce::File& file) { chosen.push_back(file); };
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();
    for (const char* name : {"song.MP3", "empty.wav", "notes.wav", "mono.wav"})
        card.takeChosenSoundfile(folder.getChildFile(name));
    card.takeChosenSoundfile(juce::File()); // the chooser was cancelled
    pump(100);

    ASSERT_EQ(chosen.size(), 4u);
    EXPECT_EQ(chosen[0].getFileName(), "song.MP3");
    EXPECT_EQ(chosen[3].getFileName(), "mono.wav");
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), windowsBefore) << "an alert window opened";
}

TEST(GestureRowComponent, StripeOpensThePaletteAndAPickRecoloursAtOnce)
{
    CardInWindow fixture;
    auto& card = *fixture.card;
    card.setColour(juce::Colour(0xFF808080));
    std::vector<juce::Colour> chosen;
    card.onColourChosen = [&](juce::Colour colour) { chosen.push_back(colour); };

    fixture.window->click(card, {40, 52}); // not the stripe
    pump();
    EXPECT_EQ(findRowCallOut(), nullptr);

    fixture.window->click(card, {3, 30});
    pump();
    auto* box = findRowCallOut();
    ASSERT_NE(box, nullptr);
    auto& palette = descendant<qv::uicore::ColorPalette>(*box);
    EXPECT_EQ(palette.getSelectedColour(), juce::Colour(0xFF808080));
    palette.onColourChosen(juce::Colour(0xFF123456));
    EXPECT_EQ(chosen, std::vector<juce::Colour>{juce::Colour(0xFF123456)});
    EXPECT_EQ(qv::test::paintComponent(card).getPixelAt(3, 30), juce::Colour(0xFF123456));
    pump(100);
    EXPECT_EQ(findRowCallOut(), nullptr);
}

TEST(GestureRowComponent, APickAfterTheCardIsGoneOnlyClosesThePalette)
{
    CardInWindow fixture;
    fixture.window->click(*fixture.card, {3, 30});
    pump();
    auto* box = findRowCallOut();
    ASSERT_NE(box, nullptr);
    fixture.card.reset();
    descendant<qv::uicore::ColorPalette>(*box).onColourChosen(juce::Colour(0xFF123456));
    pump(100);
    EXPECT_EQ(findRowCallOut(), nullptr);
}

// A list refresh binds a card's callbacks afresh and deletes the cards of rows that went away,
// from inside the callback the card is running. Under AddressSanitizer any read of the card
// or of the replaced closure after that call is reported.
TEST(GestureRowComponent, ACallbackMayDeleteTheCard)
{
    TemporaryHome home;
    const auto sound = home.getFolder().getChildFile("mono.wav");
    juce::WavAudioFormat wav;
    ASSERT_TRUE(writeSoundFile(wav, sound, sines(1, 480, 48000.0), 48000.0, 16));

    const struct
    {
        const char* what;
        std::function<void(CardInWindow&, std::function<void()>)> bind;
        std::function<void(CardInWindow&)> act;
    } cases[] = {
        {"rename",
         [](CardInWindow& f, std::function<void()> gone)
         { f.card->onRenamed = [gone](const juce::String&) { gone(); }; },
         [](CardInWindow& f) { typeName(*f.card, "Renamed"); }},
        {"press on the stripe", [](CardInWindow& f, std::function<void()> gone) { f.card->onClicked = gone; },
         [](CardInWindow& f) {
             f.window->click(*f.card, {3, 30});
         }},
        {"drop",
         [](CardInWindow& f, std::function<void()> gone)
         { f.card->onSoundfileChosen = [gone](const juce::File&) { gone(); }; },
         [&sound](CardInWindow& f) { f.card->filesDropped({sound.getFullPathName()}, 10, 10); }},
        {"key pick", [](CardInWindow& f, std::function<void()> gone) { f.card->onKeyChosen = [gone](int) { gone(); }; },
         [](CardInWindow& f) { keyBoxOf(*f.card).setSelectedId(40, juce::sendNotificationSync); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CardInWindow fixture;
        int calls = 0;
        juce::Component::SafePointer<GestureRowComponent> watched(fixture.card.get());
        // Rebinding first destroys the running closure, then the card goes.
        c.bind(fixture,
               [&fixture, &calls]
               {
                   ++calls;
                   fixture.card->onRenamed = nullptr;
                   fixture.card->onClicked = nullptr;
                   fixture.card->onSoundfileChosen = nullptr;
                   fixture.card->onKeyChosen = nullptr;
                   fixture.card.reset();
               });
        c.act(fixture);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(watched.getComponent(), nullptr);
        pump();
        EXPECT_EQ(findRowCallOut(), nullptr); // a press on the stripe of a card that went away opens nothing
    }
}
} // namespace

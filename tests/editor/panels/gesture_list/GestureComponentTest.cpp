// The gesture list panel over a real room in a private home folder, with its real presenters:
// layout, the slot count, the search, the buttons, what the cards change in the room, sound
// files from outside, and how often a card's thumbnail is redrawn.
#include "tests/editor/panels/gesture_list/GestureListTestSupport.h"

#include "core/model/TrajectoryNode.h"
#include "uicore/buttons/PlusButton.h"
#include "uicore/gesture_buttons/CopyButton.h"
#include "uicore/gesture_buttons/TrashButton.h"
#include "uicore/theme/ColorPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The suite is named after the panel; the panel's own name stays qualified here.
using namespace qv::orvela::test;
using qv::orvela::GestureRowComponent;
using qv::orvela::TrajectoryThumbnailComponent;
namespace core = qv::orvela::core;

const std::string kNoticeHint = "Use a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz.";

void press(juce::Button& button)
{
    button.triggerClick();
    pump();
}

juce::CallOutBox* findGestureCallOut()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::CallOutBox*>(desktop.getComponent(i)))
            if (box->isVisible())
                return box;
    return nullptr;
}

// A canonical 44-byte PCM WAV header claiming claimedDataBytes of audio, then actualDataBytes.
juce::MemoryBlock claimedWavBytes(std::uint32_t channels, std::uint32_t rate, std::uint32_t claimedDataBytes,
                                  std::size_t actualDataBytes)
{
    const std::uint32_t bits = 16;
    juce::MemoryOutputStream out;
    out.write("RIFF", 4);
    out.writeInt(static_cast<int>(36 + claimedDataBytes));
    out.write("WAVEfmt ", 8);
    out.writeInt(16);
    out.writeShort(1);
    out.writeShort(static_cast<short>(channels));
    out.writeInt(static_cast<int>(rate));
    out.writeInt(static_cast<int>(rate * channels * bits / 8));
    out.writeShort(static_cast<short>(channels * bits / 8));
    out.writeShort(static_cast<short>(bits));
    out.write("data", 4);
    out.writeInt(static_cast<int>(claimedDataBytes));
    for (std::size_t i = 0; i < actualDataBytes; ++i)
        out.writeByte(static_cast<char>((i * 37) & 0x3F));
    return out.getMemoryBlock();
}

class GestureComponent : public ::testing::Test
{
protected:
    void addGestures(std::initializer_list<std::pair<const char*, int>> gestures)
    {
        for (const auto& [name, key] : gestures)
            f.room.addGesture(name, key);
    }

    GestureListFixture f;
};

TEST_F(GestureComponent, LayoutStacksTitleSearchListAndButtons)
{
    auto& panel = f.build();
    struct Expected
    {
        juce::Rectangle<int> title, slotCount, search, table, add, copy, remove;
    };
    const struct
    {
        int width;
        int height;
        Expected expected;
    } cases[] = {
        {284,
         571,
         {{4, 4, 206, 18},
          {210, 4, 70, 18},
          {4, 22, 276, 22},
          {4, 48, 276, 474},
          {4, 534, 26, 26},
          {34, 534, 26, 26},
          {64, 534, 26, 26}}},
        // At 97 px the list has no height left: 4 + 18 + 22 + 4 above it, 4 + 1 + 40 + 4 below.
        {200,
         97,
         {{4, 4, 122, 18},
          {126, 4, 70, 18},
          {4, 22, 192, 22},
          {4, 48, 192, 0},
          {4, 60, 26, 26},
          {34, 60, 26, 26},
          {64, 60, 26, 26}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
        panel.setSize(c.width, c.height);
        EXPECT_EQ(descendant<juce::Label>(panel, "gesturesTitle").getBounds(), c.expected.title);
        EXPECT_EQ(descendant<juce::Label>(panel, "gestureSlotCount").getBounds(), c.expected.slotCount);
        EXPECT_EQ(f.searchBox().getBounds(), c.expected.search);
        EXPECT_EQ(f.table().getBounds(), c.expected.table);
        EXPECT_EQ(descendant<qv::uicore::PlusButton>(panel).getBounds(), c.expected.add);
        EXPECT_EQ(descendant<qv::uicore::CopyButton>(panel).getBounds(), c.expected.copy);
        EXPECT_EQ(descendant<qv::uicore::TrashButton>(panel).getBounds(), c.expected.remove);
    }
    // However small, no size turns negative.
    for (int size = 0; size <= 100; ++size)
    {
        panel.setSize(size, size);
        for (auto* child : panel.getChildren())
            EXPECT_TRUE(child->getWidth() >= 0 && child->getHeight() >= 0) << size;
    }
}

TEST_F(GestureComponent, EmptyRoomShowsNoCardsAndOnlyAddEnabled)
{
    auto& panel = f.build();
    EXPECT_EQ(f.visibleRows(), 0);
    EXPECT_EQ(f.slotCount(), "0 / 128");
    EXPECT_TRUE(descendant<qv::uicore::PlusButton>(panel).isEnabled());
    EXPECT_FALSE(descendant<qv::uicore::CopyButton>(panel).isEnabled());
    EXPECT_FALSE(descendant<qv::uicore::TrashButton>(panel).isEnabled());
}

TEST_F(GestureComponent, SearchFiltersTheCardsWhileTheSlotCountCountsEveryKey)
{
    addGestures({{"Bee", 60}, {"Helicopter", 62}, {"bell", 64}});
    f.build();
    EXPECT_EQ(f.slotCount(), "3 / 128");
    EXPECT_EQ(f.visibleRows(), 3);

    f.search("  BE ");
    ASSERT_EQ(f.visibleRows(), 2);
    EXPECT_EQ(f.nameShownIn(0), "Bee");
    EXPECT_EQ(f.nameShownIn(1), "bell");

    f.search("ocean");
    EXPECT_EQ(f.visibleRows(), 0);
    EXPECT_EQ(f.slotCount(), "3 / 128");

    // The selected gesture is filtered out: no visible card is selected until the search clears.
    f.search("be");
    f.room.getSelectedIndex().set(1);
    for (int row = 0; row < f.visibleRows(); ++row)
        EXPECT_FALSE(f.card(row)->isSelected());
    f.search("");
    ASSERT_EQ(f.visibleRows(), 3);
    EXPECT_TRUE(f.card(1)->isSelected());
    EXPECT_EQ(f.nameShownIn(1), "Helicopter");
}

// The bin once deleted a selected gesture that the search hid, with its sound and no way back.
TEST_F(GestureComponent, TheBinWaitsWhileTheSearchHidesTheSelectedGesture)
{
    addGestures({{"Bee", 60}, {"Ocean waves", 62}});
    auto& panel = f.build();
    auto& remove = descendant<qv::uicore::TrashButton>(panel);
    f.room.getSelectedIndex().set(0);
    pump();
    ASSERT_TRUE(remove.isEnabled());

    f.search("OCEAN");
    EXPECT_FALSE(remove.isEnabled());
    press(remove);
    EXPECT_EQ(f.gestureNames(), (std::vector<std::string>{"Bee", "Ocean waves"}));

    f.search("");
    EXPECT_TRUE(remove.isEnabled());
    press(remove);
    EXPECT_EQ(f.gestureNames(), std::vector<std::string>{"Ocean waves"});
}

// A long file imports in the background: the card says so at once and the list stays usable.
TEST_F(GestureComponent, ACardShowsItsImportUntilTheSoundIsIn)
{
    addGestures({{"Bee", 60}, {"Wind", 62}});
    f.build();
    const auto sound = f.home.getFolder().getChildFile("long.wav");
    juce::WavAudioFormat wav;
    ASSERT_TRUE(writeSoundFile(wav, sound, sines(2, 48000 * 20, 48000.0), 48000.0, 16));

    f.card(0)->onSoundfileChosen(sound);
    ASSERT_TRUE(f.card(0)->isImporting());
    auto& line = descendant<juce::Label>(*f.card(0), "soundfileLabel");
    EXPECT_TRUE(line.isVisible());
    EXPECT_EQ(line.getText(), juce::String::fromUTF8("Importing long.wav\xe2\x80\xa6"));
    EXPECT_FALSE(f.card(0)->isInterestedInFileDrag({sound.getFullPathName()})) << "one import at a time";
    EXPECT_FALSE(f.card(1)->isImporting());
    EXPECT_EQ(f.room.getGesture(0).getSoundfile().get(), "") << "the gesture keeps its sound meanwhile";

    f.room.getGesture(1).getName().set("Breeze"); // the room answers during the import
    EXPECT_EQ(f.nameShownIn(1), "Breeze");

    ASSERT_TRUE(f.waitForImports(30000));
    EXPECT_NE(f.room.getGesture(0).getSoundfile().get(), "");
    EXPECT_EQ(descendant<juce::Label>(*f.card(0), "soundfileLabel").getText(),
              juce::String::fromUTF8("long.wav [s] \xc2\xb7 20.0s"));
    EXPECT_FALSE(f.notices.isVisible());
}

TEST_F(GestureComponent, ButtonsAddCopyAndDeleteTheSelectedGesture)
{
    auto& panel = f.build();
    DesktopWindow window(f.owner);
    auto& add = descendant<qv::uicore::PlusButton>(panel);
    auto& copy = descendant<qv::uicore::CopyButton>(panel);
    auto& remove = descendant<qv::uicore::TrashButton>(panel);

    press(add);
    press(add);
    EXPECT_EQ(f.gestureNames(), (std::vector<std::string>{"New Gesture", "New Gesture"}));
    EXPECT_EQ(f.slotCount(), "2 / 128");
    ASSERT_EQ(f.visibleRows(), 2);

    // A click on the second card selects it; copy and delete then act on it.
    f.room.getGesture(1).getName().set("Wind");
    window.click(*f.card(1), {40, 52});
    EXPECT_EQ(f.room.getSelectedIndex().get(), std::optional<std::uint64_t>(1));
    EXPECT_TRUE(f.card(1)->isSelected());
    ASSERT_TRUE(copy.isEnabled());
    press(copy);
    EXPECT_EQ(f.gestureNames(), (std::vector<std::string>{"New Gesture", "Wind", "Wind copy"}));
    EXPECT_EQ(f.room.getSelectedIndex().get(), std::optional<std::uint64_t>(2));
    EXPECT_EQ(f.nameShownIn(2), "Wind copy");
    EXPECT_TRUE(f.card(2)->isSelected());

    press(remove);
    EXPECT_EQ(f.gestureNames(), (std::vector<std::string>{"New Gesture", "Wind"}));
    EXPECT_EQ(f.visibleRows(), 2);
    EXPECT_EQ(f.slotCount(), "2 / 128");
}

TEST_F(GestureComponent, CardsReKeyRecolourAndRename)
{
    addGestures({{"Kick", 60}, {"Snare", 62}});
    f.build();
    DesktopWindow window(f.owner);
    auto& keyBox = descendant<juce::ComboBox>(*f.card(0), "keyBox");

    keyBox.setSelectedId(48 + 1, juce::sendNotificationSync);
    EXPECT_EQ(f.room.getGesture(0).getKey().get(), 48);
    EXPECT_EQ(keyBox.getSelectedId(), 49);
    // Another gesture's key is refused (its item is greyed out); the box goes back.
    keyBox.setSelectedId(62 + 1, juce::sendNotificationSync);
    EXPECT_EQ(f.room.getGesture(0).getKey().get(), 48);
    EXPECT_EQ(keyBox.getSelectedId(), 49);

    window.click(*f.card(0), {3, 30});
    pump();
    auto* box = findGestureCallOut();
    ASSERT_NE(box, nullptr);
    descendant<qv::uicore::ColorPalette>(*box).onColourChosen(juce::Colour(0xFF123456));
    EXPECT_EQ(f.room.getGesture(0).getColour().get(), "ff123456");
    EXPECT_EQ(f.card(0)->getColour(), juce::Colour(0xFF123456));
    pump(100);
    ASSERT_EQ(findGestureCallOut(), nullptr);

    // The click on the stripe selected the card, so a click on its name opens the editor. A
    // name of twenty bytes is kept whole, accents included.
    ASSERT_TRUE(f.card(0)->isSelected());
    auto& name = descendant<juce::Label>(*f.card(0), "nameLabel");
    window.click(name, {20, 10});
    ASSERT_TRUE(name.isBeingEdited());
    const juce::String accents =
        juce::String::fromUTF8("\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xab\xc3\xa0\xc3\xa2\xc3\xae\xc3\xaf\xc3\xb4\xc3\xbb");
    name.getCurrentTextEditor()->selectAll();
    name.getCurrentTextEditor()->insertTextAtCaret(accents + "x"); // the x no longer fits
    name.hideEditor(false);
    EXPECT_EQ(f.room.getGesture(0).getName().get(), accents.toStdString());
    EXPECT_EQ(f.nameShownIn(0), accents);

    // An empty name is refused, and the card shows the name the gesture kept.
    typeName(*f.card(0), "");
    EXPECT_EQ(f.room.getGesture(0).getName().get(), accents.toStdString());
    EXPECT_EQ(f.nameShownIn(0), accents);
}

// The presenters answer a rename synchronously: the name comes back in fresh rows, the search
// no longer matches it, and the list deletes or rebinds the very card whose callback is running.
// AddressSanitizer reports any read of the deleted card or of its replaced closure.
TEST_F(GestureComponent, RenamingUnderASearchSoThatTheRowDisappearsIsSafe)
{
    addGestures({{"Kick", 36}, {"Snare", 38}, {"Kick 2", 40}});
    f.build();
    f.search("kick");
    ASSERT_EQ(f.visibleRows(), 2);
    ASSERT_EQ(f.nameShownIn(1), "Kick 2");

    // The last row goes: its card is deleted inside its own rename.
    juce::Component::SafePointer<GestureRowComponent> lastCard(f.card(1));
    typeName(*f.card(1), "Hat");
    EXPECT_EQ(f.gestureNames(), (std::vector<std::string>{"Kick", "Snare", "Hat"}));
    EXPECT_EQ(lastCard.getComponent(), nullptr);
    ASSERT_EQ(f.visibleRows(), 1);
    EXPECT_EQ(f.nameShownIn(0), "Kick");

    // The first row goes: its card now shows the gesture that moved up, and keeps its name.
    f.search("a");
    ASSERT_EQ(f.visibleRows(), 2);
    ASSERT_EQ(f.nameShownIn(0), "Snare");
    typeName(*f.card(0), "Tom");
    EXPECT_EQ(f.gestureNames(), (std::vector<std::string>{"Kick", "Tom", "Hat"}));
    ASSERT_EQ(f.visibleRows(), 1);
    EXPECT_EQ(f.nameShownIn(0), "Hat");
}

TEST_F(GestureComponent, ADropped22kHzFileGivesTheNoticeAndChangesNothing)
{
    addGestures({{"Bee", 60}});
    f.build();
    const auto slow = f.home.getFolder().getChildFile("slow.wav");
    juce::WavAudioFormat wav;
    ASSERT_TRUE(writeSoundFile(wav, slow, sines(1, 2205, 22050.0), 22050.0, 16));

    auto& card = *f.card(0);
    ASSERT_TRUE(card.isInterestedInFileDrag({slow.getFullPathName()})); // the rate is not the card's to judge
    card.filesDropped({slow.getFullPathName()}, 20, 20);

    EXPECT_TRUE(f.notices.isVisible());
    EXPECT_EQ(f.noticeTitle().getText(), "UNSUPPORTED SOUNDFILE");
    EXPECT_EQ(f.noticeMessage().getText(), juce::String("slow.wav could not be loaded.\n" + kNoticeHint));
    EXPECT_EQ(f.room.getGesture(0).getSoundfile().get(), "");
    EXPECT_TRUE(f.room.getSamplePool().getSamples().empty());
    EXPECT_EQ(f.roomFiles(), std::vector<std::string>{});
}

// Files from outside, handed on by a card (a file can change between the card's check and the
// drop): each imports correctly or gives the exact notice with nothing changed in the room.
TEST_F(GestureComponent, SoundfilesFromOutsideImportOrGiveTheNotice)
{
    addGestures({{"Bee", 60}});
    f.build();
    const auto folder = f.home.getFolder().getChildFile(juce::String::fromUTF8("My S\xc3\xb6unds"));
    ASSERT_TRUE(folder.createDirectory());
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    const auto file = [&](const char* name) { return folder.getChildFile(juce::String::fromUTF8(name)); };
    ASSERT_TRUE(file("noise.wav").replaceWithText("RIFF but not really"));
    const auto lying44 = claimedWavBytes(1, 44100, 1000000, 8820);
    const auto lying48 = claimedWavBytes(2, 48000, 1000000, 19200);
    ASSERT_TRUE(file("claims-more-44k.wav").replaceWithData(lying44.getData(), lying44.getSize()));
    ASSERT_TRUE(file("claims-more-48k.wav").replaceWithData(lying48.getData(), lying48.getSize()));
    ASSERT_TRUE(writeSoundFile(wav, file("three.wav"), sines(3, 4800, 48000.0), 48000.0, 16));
    ASSERT_TRUE(writeSoundFile(wav, file("slow.wav"), sines(1, 2205, 22050.0), 22050.0, 16));
    ASSERT_TRUE(file("folder.wav").createDirectory());
    ASSERT_TRUE(writeSoundFile(aiff,
                               file("\xc3\x9c"
                                    "ber sound \xe2\x80\x94 take 2.aiff"),
                               sines(2, 22050, 44100.0), 44100.0, 24));

    const struct
    {
        const char* name;
        float importedSeconds; // 0: refused with the notice
        const char* cardLine;
    } cases[] = {
        {"noise.wav", 0.0f, ""},
        {"three.wav", 0.0f, ""},
        {"slow.wav", 0.0f, ""},
        {"folder.wav", 0.0f, ""},
        // A header claiming more audio than the file holds: what is there is imported.
        {"claims-more-44k.wav", 0.1f, "claims-more-44k.wav [m] \xc2\xb7 0.1s"},
        {"claims-more-48k.wav", 0.1f, "claims-more-48k.wav [s] \xc2\xb7 0.1s"},
        {"\xc3\x9c"
         "ber sound \xe2\x80\x94 take 2.aiff",
         0.5f,
         "\xc3\x9c"
         "ber sound \xe2\x80\x94 take 2.aiff [s] \xc2\xb7 0.5s"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        f.notices.setVisible(false);
        const auto before = f.roomFiles();
        const std::string soundBefore = f.room.getGesture(0).getSoundfile().get();
        f.card(0)->onSoundfileChosen(file(c.name));
        ASSERT_TRUE(f.waitForImports());

        if (c.importedSeconds == 0.0f)
        {
            EXPECT_TRUE(f.notices.isVisible());
            EXPECT_EQ(f.noticeTitle().getText(), "UNSUPPORTED SOUNDFILE");
            EXPECT_EQ(f.noticeMessage().getText(),
                      juce::String::fromUTF8(c.name) + " could not be loaded.\n" + juce::String(kNoticeHint));
            EXPECT_EQ(f.roomFiles(), before);
            EXPECT_EQ(f.room.getGesture(0).getSoundfile().get(), soundBefore);
            continue;
        }
        EXPECT_FALSE(f.notices.isVisible());
        EXPECT_NE(f.room.getGesture(0).getSoundfile().get(), soundBefore);
        EXPECT_NEAR(f.room.getGesture(0).getDryDuration().get(), c.importedSeconds, 0.01f);
        EXPECT_EQ(descendant<juce::Label>(*f.card(0), "soundfileLabel").getText(), juce::String::fromUTF8(c.cardLine));
        // One sample and one dry file: the previous sound's files went with it, once room.json
        // named the new sound.
        const auto files = f.roomFiles();
        EXPECT_EQ(
            std::count_if(files.begin(), files.end(), [](const std::string& name) { return name != "room.json"; }), 2);
    }
}

TEST_F(GestureComponent, ListenersHearEachCardEventOnce)
{
    struct Recorder : core::IGestureTable::Listener
    {
        void gestureClicked(int index) override { record("clicked " + juce::String(index)); }
        void gestureRenamed(int index, std::string name) override
        {
            record("renamed " + juce::String(index) + " " + juce::String::fromUTF8(name.c_str()));
        }
        void gestureKeyChosen(int index, int key) override
        {
            record("key " + juce::String(index) + " " + juce::String(key));
        }
        void gestureColourChosen(int index, std::string colour) override
        {
            record("colour " + juce::String(index) + " " + juce::String(colour));
        }
        void soundfileChosen(int index, std::string path, float rate, int channels) override
        {
            record("sound " + juce::String(index) + " " +
                   juce::File(juce::String::fromUTF8(path.c_str())).getFileName() + " " +
                   juce::String(static_cast<int>(rate)) + " " + juce::String(channels));
        }
        void record(const juce::String& event) { events.push_back(event.toStdString()); }
        std::vector<std::string> events;
    };
    addGestures({{"Bee", 60}, {"Wind", 62}});
    auto& panel = f.build();
    const auto sound = f.home.getFolder().getChildFile("stereo.wav");
    juce::WavAudioFormat wav;
    ASSERT_TRUE(writeSoundFile(wav, sound, sines(2, 4410, 44100.0), 44100.0, 16));

    Recorder recorder;
    panel.addListener(&recorder);
    panel.addListener(&recorder);
    panel.addListener(nullptr);
    f.search("wind"); // the card in row 0 shows gesture 1
    auto& card = *f.card(0);
    card.onClicked();
    card.onKeyChosen(70);
    card.onColourChosen(juce::Colour(0xFF0A0B0C));
    card.onSoundfileChosen(sound);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"clicked 1", "key 1 70", "colour 1 ff0a0b0c", "sound 1 stereo.wav 44100 2"}));
    panel.removeListener(&recorder);
    recorder.events.clear();
    f.card(0)->onClicked();
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GestureComponent, ANameBeingEditedIsKeptWhenThePanelCloses)
{
    addGestures({{"Bee", 60}});
    f.build();
    f.room.getSelectedIndex().set(0);
    auto& editor = openNameEditor(*f.card(0));
    editor.selectAll();
    editor.insertTextAtCaret("Hornet");
    f.panel.reset();
    EXPECT_EQ(f.room.getGesture(0).getName().get(), "Hornet");
}

TEST_F(GestureComponent, WithEveryKeyTakenOnlyDeleteRemains)
{
    for (int key = 0; key < 128; ++key)
        f.room.addGesture(("g" + juce::String(key)).toStdString(), key);
    f.room.getSelectedIndex().set(5);
    auto& panel = f.build();
    EXPECT_EQ(f.slotCount(), "128 / 128");
    EXPECT_FALSE(descendant<qv::uicore::PlusButton>(panel).isEnabled());
    EXPECT_FALSE(descendant<qv::uicore::CopyButton>(panel).isEnabled());
    EXPECT_TRUE(descendant<qv::uicore::TrashButton>(panel).isEnabled());
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(descendant<juce::ComboBox>(*f.card(row), "keyBox").isEnabled());
}

core::TrajectoryNode straightNode(float x, float z)
{
    const core::Vec3 p{x, 0.0f, z};
    return {p, p, p, false, false};
}

std::vector<core::TrajectoryNode> twoNodePath(float offset)
{
    return {straightNode(-0.5f + offset, -0.5f), straightNode(0.5f, 0.5f - offset)};
}

/** Counts the paints of the component it is set on, and paints it unchanged. */
class PaintCounter : public juce::ImageEffectFilter
{
public:
    void applyEffect(juce::Image& image, juce::Graphics& g, float, float alpha) override
    {
        ++paints;
        g.setOpacity(alpha);
        g.drawImageAt(image, 0, 0);
    }

    int paints = 0;
};

// The list refreshes every card whenever any gesture changes; a thumbnail is redrawn only when
// its own path changed. Counted on real paints in a window.
TEST_F(GestureComponent, ACardThumbnailIsRedrawnOnlyWhenItsPathChanges)
{
    addGestures({{"Bee", 60}, {"Wind", 62}, {"Ocean", 64}});
    for (std::size_t i = 0; i < 3; ++i)
        f.room.getGesture(i).getTrajectory().set(twoNodePath(0.1f * static_cast<float>(i)));
    f.room.getSelectedIndex().set(1);
    auto& panel = f.build();
    DesktopWindow window(f.owner);
    PaintCounter counters[3];
    for (int row = 0; row < 3; ++row)
        descendant<TrajectoryThumbnailComponent>(*f.card(row)).setComponentEffect(&counters[row]);
    // The title never changes here: when it is painted, the window was redrawn from outside
    // (the display exposing it late, on a loaded machine), and the round is tried again.
    PaintCounter witness;
    descendant<juce::Label>(panel, "gesturesTitle").setComponentEffect(&witness);
    // Paints until nothing more is painted: the window defers a repaint while its previous
    // picture is still on its way to the display.
    const auto settle = [&]
    {
        int lastTotal = -1;
        for (int round = 0, stable = 0; round < 60 && stable < 4; ++round)
        {
            pump(50);
            f.owner.getPeer()->performAnyPendingRepaintsNow();
            const int total = counters[0].paints + counters[1].paints + counters[2].paints + witness.paints;
            stable = total == lastTotal ? stable + 1 : 0;
            lastTotal = total;
        }
    };
    const auto resetCounts = [&]
    {
        for (auto& counter : counters)
            counter.paints = 0;
        witness.paints = 0;
    };
    settle();
    for (auto& counter : counters)
        ASSERT_GT(counter.paints, 0); // the counting works

    // Every card is refreshed for each of these, but none concerns the first gesture: another
    // name, colour, key and render mark, the selection moving between the others, and a search
    // that keeps every card.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        settle();
        resetCounts();
        f.room.getGesture(1).getName().set("Breeze " + std::to_string(attempt));
        f.room.getGesture(2).getColour().set(attempt % 2 == 0 ? "ff204060" : "ff604020");
        f.room.getGesture(2).getKey().set(66 + attempt);
        f.renderStates.setState(&f.room.getGesture(1), attempt % 2 == 0 ? 1 : 0);
        f.room.getSelectedIndex().set(attempt % 2 == 0 ? 2 : 1);
        f.search(attempt % 2 == 0 ? "e" : "");
        settle();
        if (witness.paints == 0)
            break;
    }
    ASSERT_EQ(witness.paints, 0);
    ASSERT_EQ(f.visibleRows(), 3);
    EXPECT_EQ(counters[0].paints, 0);

    for (int attempt = 0; attempt < 3; ++attempt)
    {
        settle();
        resetCounts();
        f.room.getGesture(0).getTrajectory().set(twoNodePath(0.5f + 0.1f * static_cast<float>(attempt)));
        settle();
        if (witness.paints == 0)
            break;
    }
    ASSERT_EQ(witness.paints, 0);
    EXPECT_GT(counters[0].paints, 0);
    EXPECT_EQ(counters[1].paints, 0);
    EXPECT_EQ(counters[2].paints, 0);

    for (int row = 0; row < 3; ++row)
        descendant<TrajectoryThumbnailComponent>(*f.card(row)).setComponentEffect(nullptr);
    descendant<juce::Label>(panel, "gesturesTitle").setComponentEffect(nullptr);
}
} // namespace

// The gesture list's table model: which gesture each visible row shows, what a card is filled
// with, and how a card's events come back as gesture indices, including the rename and key
// picks the presenters refuse and cards that a refresh rebinds or deletes during the call.
#include "tests/editor/panels/gesture_list/GestureListTestSupport.h"

#include "editor/panels/gesture_list/GestureTableListBoxModel.h"
#include "logic/factory/Factory.h"
#include "tests/uicore/GuiTestSupport.h"
#include "uicore/widgets/ComboBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace qv::orvela;
using namespace qv::orvela::test;
using qv::orvela::core::GestureData;

GestureData row(const std::string& name, int key, const std::string& colour = "ff9e9e9e")
{
    GestureData data;
    data.name = name;
    data.midiNote = key;
    data.colour = colour;
    return data;
}

juce::String nameOf(juce::Component* card)
{
    return descendant<juce::Label>(*card, "nameLabel").getText();
}

struct ModelFixture
{
    ModelFixture()
    {
        model.setGestures({row("Alpha", 60), row("Beta", 62), row("Gamma", 64)});
        model.setVisibleRows({0, 1, 2});
    }

    GestureRowComponent* refresh(int rowNumber, juce::Component* offered = nullptr)
    {
        return dynamic_cast<GestureRowComponent*>(model.refreshComponentForCell(rowNumber, 1, false, offered));
    }

    core::Factory factory;
    GestureTableListBoxModel model{factory};
};

TEST(GestureTableListBoxModel, VisibleRowsShowTheirGesturesAndReportGestureIndices)
{
    ModelFixture f;
    f.model.setVisibleRows({2, 0});
    EXPECT_EQ(f.model.getNumRows(), 2);
    std::unique_ptr<GestureRowComponent> first(f.refresh(0));
    std::unique_ptr<GestureRowComponent> second(f.refresh(1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(nameOf(first.get()), "Gamma");
    EXPECT_EQ(nameOf(second.get()), "Alpha");

    std::vector<int> clicked;
    f.model.onRowClicked = [&](int index) { clicked.push_back(index); };
    first->onClicked();
    second->onClicked();
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));

    // A card offered back is reused for whatever the row shows now; anything else is replaced.
    f.model.setVisibleRows({1});
    EXPECT_EQ(f.refresh(0, first.get()), first.get());
    EXPECT_EQ(nameOf(first.get()), "Beta");
    first->onClicked();
    EXPECT_EQ(clicked.back(), 1);

    auto* placeholder = new juce::Component();
    juce::Component::SafePointer<juce::Component> watched(placeholder);
    std::unique_ptr<GestureRowComponent> replaced(f.refresh(0, placeholder));
    EXPECT_NE(replaced, nullptr);
    EXPECT_EQ(watched.getComponent(), nullptr);
}

TEST(GestureTableListBoxModel, RowsWithoutAGestureGetNoCard)
{
    const struct
    {
        const char* what;
        std::vector<int> visible;
        int rowNumber;
        int columnId;
    } cases[] = {
        {"a visible entry naming a removed gesture", {0, 3}, 1, 1},
        {"a negative entry", {-1}, 0, 1},
        {"a row past the visible list", {0}, 1, 1},
        {"a negative row", {0}, -1, 1},
        {"another column", {0}, 0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ModelFixture f;
        f.model.setVisibleRows(c.visible);
        auto* offered = new GestureRowComponent();
        juce::Component::SafePointer<juce::Component> watched(offered);
        EXPECT_EQ(f.model.refreshComponentForCell(c.rowNumber, c.columnId, false, offered), nullptr);
        EXPECT_EQ(watched.getComponent(), nullptr);
        EXPECT_EQ(f.model.refreshComponentForCell(c.rowNumber, c.columnId, false, nullptr), nullptr);
    }
}

TEST(GestureTableListBoxModel, ColoursTravelAsArgbHexText)
{
    const struct
    {
        std::string text;
        juce::uint32 argb;
    } parsed[] = {
        {"ff123456", 0xFF123456},
        {"FF12-34:56", 0xFF123456},   // other characters are skipped
        {"0011ff123456", 0xFF123456}, // of more than eight digits the last eight count
        {"123", 0x00000123},
        {"xyz!", 0x00000000}, // no digit at all: transparent
        {"", 0x00000000},
    };
    for (const auto& c : parsed)
        EXPECT_EQ(GestureTableListBoxModel::parseColour(c.text).getARGB(), c.argb) << c.text;

    EXPECT_EQ(GestureTableListBoxModel::formatColour(juce::Colour(0xFF123456)), "ff123456");
    EXPECT_EQ(GestureTableListBoxModel::formatColour(juce::Colour(0x0A123456)), "a123456");

    ModelFixture f;
    std::vector<std::pair<int, std::string>> chosen;
    f.model.onColourChosen = [&](int index, const std::string& colour) { chosen.emplace_back(index, colour); };
    std::unique_ptr<GestureRowComponent> card(f.refresh(1));
    card->onColourChosen(juce::Colour(0xFF123456));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (std::pair<int, std::string>(1, "ff123456")));
}

TEST(GestureTableListBoxModel, RenderStatesShowAsPillOrSpinner)
{
    const struct
    {
        int state;
        const char* text;
        juce::uint32 colour;
        bool spinner;
    } cases[] = {
        {0, "", 0xFF75818F, false},      {1, "Qd", 0xFF75818F, false}, {2, "", 0xFF7EC8FF, true},
        {3, "READY", 0xFF3A6AD8, false}, {7, "", 0xFF75818F, false},   {-1, "", 0xFF75818F, false},
    };
    for (const auto& c : cases)
    {
        const auto status = GestureTableListBoxModel::describeRenderState(c.state);
        EXPECT_EQ(status.text, juce::String(c.text)) << c.state;
        EXPECT_EQ(status.colour.getARGB(), c.colour) << c.state;
        EXPECT_EQ(status.spinnerVisible, c.spinner) << c.state;
    }

    // States and summaries shorter than the rows count as none for the gestures they miss.
    ModelFixture f;
    f.model.setRenderStates({2});
    f.model.setSoundfiles({{"kick.wav", 1.5f, 2, 1}});
    std::unique_ptr<GestureRowComponent> rendering(f.refresh(0));
    std::unique_ptr<GestureRowComponent> idle(f.refresh(2));
    EXPECT_TRUE(descendant<juce::Component>(*rendering, "statusSpinner").isVisible());
    EXPECT_FALSE(descendant<juce::Component>(*idle, "statusSpinner").isVisible());
    EXPECT_TRUE(descendant<juce::Label>(*rendering, "soundfileLabel").isVisible());
    EXPECT_TRUE(descendant<juce::TextButton>(*idle).isVisible());
}

TEST(GestureTableListBoxModel, KeyBoxOffersFreeKeysAndTheCardsOwn)
{
    ModelFixture f;
    std::vector<GestureData> rows;
    for (int key = 0; key < 127; ++key)
        rows.push_back(row(("g" + juce::String(key)).toStdString(), key == 5 ? 127 : key)); // key 5 is the free one
    f.model.setGestures(rows);
    f.model.setVisibleRows({10});
    std::unique_ptr<GestureRowComponent> card(f.refresh(0));
    auto& keyBox = descendant<qv::uicore::ComboBox>(*card, "keyBox");
    EXPECT_TRUE(keyBox.isEnabled());
    keyBox.onMouseDown();
    std::vector<int> offered;
    for (int key = 0; key < 128; ++key)
        if (keyBox.isItemEnabled(key + 1))
            offered.push_back(key);
    EXPECT_EQ(offered, (std::vector<int>{5, 10}));

    rows.push_back(row("last", 5));
    f.model.setGestures(rows);
    EXPECT_EQ(f.refresh(0, card.get()), card.get());
    EXPECT_FALSE(keyBox.isEnabled());
}

TEST(GestureTableListBoxModel, SelectedGestureMarksItsCard)
{
    ModelFixture f;
    f.model.setSelectedRow(1);
    std::unique_ptr<GestureRowComponent> card(f.refresh(1));
    EXPECT_TRUE(card->isSelected());
    f.model.setSelectedRow(std::nullopt);
    f.refresh(1, card.get());
    EXPECT_FALSE(card->isSelected());
}

TEST(GestureTableListBoxModel, RefusedRenameAndKeyArePutBack)
{
    ModelFixture f;
    std::vector<std::pair<int, std::string>> renames;
    std::vector<std::pair<int, int>> keys;
    f.model.onRenamed = [&](int index, const juce::String& name) { renames.emplace_back(index, name.toStdString()); };
    f.model.onKeyChosen = [&](int index, int key) { keys.emplace_back(index, key); };
    std::unique_ptr<GestureRowComponent> card(f.refresh(1));

    typeName(*card, "Refused");
    EXPECT_EQ(renames, (std::vector<std::pair<int, std::string>>{{1, "Refused"}}));
    EXPECT_EQ(nameOf(card.get()), "Beta");

    descendant<juce::ComboBox>(*card, "keyBox").setSelectedId(71, juce::sendNotificationSync);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{1, 70}}));
    EXPECT_EQ(descendant<juce::ComboBox>(*card, "keyBox").getSelectedId(), 63);

    // Accepted: the presenters push fresh rows before the call returns.
    f.model.onRenamed = [&](int, const juce::String&)
    {
        f.model.setGestures({row("Alpha", 60), row("Kept", 62), row("Gamma", 64)});
        f.refresh(1, card.get());
    };
    typeName(*card, "Kept");
    EXPECT_EQ(nameOf(card.get()), "Kept");
}

// A key picked in the card's popup that the presenters refuse (the move of its dry file failed)
// is tried once: the box is put back, and nothing picks the refused key again afterwards.
TEST(GestureTableListBoxModel, ARefusedKeyPickedInThePopupIsTriedOnce)
{
    ModelFixture f;
    std::vector<std::pair<int, int>> keys;
    f.model.onKeyChosen = [&](int index, int key) { keys.emplace_back(index, key); };
    juce::Component window;
    window.setBounds(100, 100, 400, 120);
    window.addToDesktop(0);
    window.setVisible(true);
    std::unique_ptr<GestureRowComponent> card(f.refresh(1));
    card->setBounds(0, 0, 400, 100);
    window.addAndMakeVisible(*card);

    auto& keyBox = descendant<qv::uicore::ComboBox>(*card, "keyBox");
    keyBox.showPopup();
    auto* popup = juce::ModalComponentManager::getInstance()->getModalComponent(0);
    ASSERT_TRUE(popup != nullptr && popup->getPeer() != nullptr) << "the key box opened no popup";
    // One item down from the card's key, 62.
    popup->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::downKey));
    popup->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    qv::test::deliverMessages(100);

    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{1, 63}}));
    EXPECT_EQ(keyBox.getSelectedId(), 63) << "the card shows its gesture's key";
    window.removeChildComponent(card.get());
    window.removeFromDesktop();
}

// What the list does from inside a rename: the rows come back, the search hides the renamed
// gesture, and its card is rebound to another gesture or deleted. The check afterwards must
// neither read the deleted card nor write the old gesture's name into a card now showing
// another one.
TEST(GestureTableListBoxModel, RenameThatRebindsOrDeletesTheCardIsSafe)
{
    {
        ModelFixture f;
        auto card = std::unique_ptr<GestureRowComponent>(f.refresh(0));
        f.model.onRenamed = [&](int, const juce::String&)
        {
            f.model.setVisibleRows({1, 2}); // refused, yet the list moved on meanwhile
            f.refresh(0, card.get());
        };
        typeName(*card, "x");
        EXPECT_EQ(nameOf(card.get()), "Beta");
    }
    {
        ModelFixture f;
        auto card = std::unique_ptr<GestureRowComponent>(f.refresh(2));
        juce::Component::SafePointer<GestureRowComponent> watched(card.get());
        f.model.onRenamed = [&](int, const juce::String&)
        {
            f.model.setGestures({row("Alpha", 60), row("Beta", 62), row("zzz", 64)});
            f.model.setVisibleRows({0, 1});
            card.reset(); // the list deletes the card of the row that went away
        };
        typeName(*card, "zzz");
        EXPECT_EQ(watched.getComponent(), nullptr);
    }
    {
        ModelFixture f;
        auto card = std::unique_ptr<GestureRowComponent>(f.refresh(2));
        f.model.onKeyChosen = [&](int, int) { card.reset(); };
        descendant<juce::ComboBox>(*card, "keyBox").setSelectedId(100, juce::sendNotificationSync);
        EXPECT_EQ(card, nullptr);
    }
}
} // namespace

#include "PluginEditorTestSupport.h"

#include "core/model/RoomModel.h"
#include "tests/uicore/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// A host may close the editor and destroy the instance the moment after the user's last gesture,
// without running its message loop in between: whatever the editor took from the user by then must
// be in room.json when the instance is gone.
namespace
{
using qv::orvela::PluginEditor;
using qv::orvela::PluginProcessor;
using qv::orvela::test::OnDesktop;

juce::Component* findNamed(juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getName() == name)
            return child;
        if (auto* inside = findNamed(*child, name))
            return inside;
    }
    return nullptr;
}

std::string withoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// Real input through the window's peer, as the windowing system delivers it.
struct Input
{
    PluginEditor& editor;
    OnDesktop& window;

    juce::Point<int> centreOf(const juce::String& name) const
    {
        auto* component = findNamed(editor, name);
        if (component == nullptr)
            throw std::runtime_error("no component named " + name.toStdString());
        return editor.getLocalPoint(component, component->getLocalBounds().getCentre());
    }

    void wheelUp(juce::Point<int> at) const
    {
        juce::MouseWheelDetails wheel{};
        wheel.deltaY = 0.25f;
        editor.getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, at.toFloat(),
                                           juce::Time::currentTimeMillis(), wheel);
    }

    void type(const juce::String& text) const
    {
        for (const auto character : text)
            window.type(juce::KeyPress(static_cast<int>(character), {}, character));
    }
};

struct Edit
{
    const char* what;
    std::function<void(const Input&)> make;
    // Text room.json must hold besides (empty: nothing more than what the room held).
    std::string expected;
};

// The editor's layout: the first card of the gesture list, and its name within it.
const juce::Point<int> firstCard{160, 136};
const juce::Point<int> firstCardName{116, 106};

class PluginEditorTeardown : public ::testing::Test
{
protected:
    qv::orvela::test::TemporaryHome home;
};

TEST_F(PluginEditorTeardown, WhatTheEditorTookIsOnDiskWhenEditorAndInstanceGoAtOnce)
{
    const Edit edits[] = {
        {"a wheel step of the gain knob", [](const Input& in) { in.wheelUp(in.centreOf("GainKnob")); }, ""},
        {"a drag of the gain knob",
         [](const Input& in)
         {
             const auto knob = in.centreOf("GainKnob");
             in.window.press(knob + juce::Point<int>(-10, 10));
             in.window.press(knob + juce::Point<int>(10, -14));
             in.window.release(knob + juce::Point<int>(10, -14));
         },
         ""},
        {"a name typed on the card and confirmed",
         [](const Input& in)
         {
             in.window.click(firstCardName);
             in.type("Renamed");
             in.window.type(juce::KeyPress(juce::KeyPress::returnKey));
         },
         "\"name\": \"Renamed\""},
        {"a name typed on the card, the editor closed before it was confirmed",
         [](const Input& in)
         {
             in.window.click(firstCardName);
             in.type("Typed");
         },
         "\"name\": \"Typed\""},
        {"a key picked in the card's key box",
         [](const Input& in)
         {
             in.window.click(in.centreOf("keyBox"));
             // The box opens its popup on a later turn of the message loop.
             const auto popupUp = []
             {
                 auto* shown = juce::ModalComponentManager::getInstance()->getModalComponent(0);
                 return shown != nullptr && shown->getPeer() != nullptr;
             };
             if (!qv::test::pumpUntil(popupUp))
                 throw std::runtime_error("the key box opened no popup");
             auto* popup = juce::ModalComponentManager::getInstance()->getModalComponent(0);
             // One item down from the card's key, 60.
             popup->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::downKey));
             popup->getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
         },
         "\"midiNote\": 61"},
    };
    qv::orvela::test::skipFirstStart();
    for (const auto& edit : edits)
    {
        SCOPED_TRACE(edit.what);
        auto processor = qv::orvela::test::makeProcessor(juce::AudioProcessor::wrapperType_VST3);
        auto editor = std::make_unique<PluginEditor>(*processor);
        auto& room = processor->getRoomModel();
        const auto roomId = room.getRoomId().get();
        ASSERT_TRUE(roomId.has_value());
        room.addGesture("Knob", 60);
        // As a plug-in wrapper holds the editor: inside a window of its own, which outlives it.
        juce::Component wrapper;
        wrapper.setSize(editor->getWidth(), editor->getHeight());
        wrapper.addAndMakeVisible(*editor);
        auto window = std::make_unique<OnDesktop>(wrapper);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
        window->click(firstCard);
        ASSERT_TRUE(
            qv::test::pumpUntil([&] { return room.getSelectedIndex().get() == std::optional<std::uint64_t>(0); }));
        const std::string before = room.toJson();

        edit.make(Input{*editor, *window});
        processor->editorBeingDeleted(editor.get());
        editor.reset();
        window.reset();
        const std::string atTeardown = withoutCarriageReturns(room.toJson());
        processor.reset();

        EXPECT_NE(atTeardown, withoutCarriageReturns(before)) << "the edit never reached the room";
        const auto file = withoutCarriageReturns(qv::orvela::test::readRoomFile(*roomId));
        EXPECT_EQ(file, atTeardown);
        EXPECT_NE(file.find(edit.expected), std::string::npos) << file;
    }
}

} // namespace

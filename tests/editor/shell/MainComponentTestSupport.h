#pragma once

// The edit view built as the editor builds it, over a real processor in a private home folder,
// with a recording stand-in for the trim editor.
#include "PluginEditorTestSupport.h"

#include "core/model/RoomModel.h"
#include "editor/panels/gesture_list/GestureComponent.h"
#include "editor/panels/inspector/InspectorComponent.h"
#include "editor/shell/MainComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/views/gesture_editor/EditorComponent.h"
#include "tests/fakes/FakeShowable.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace qv::orvela::test
{

/** How many direct children of parent are of type T. */
template <typename T>
int countChildren(juce::Component& parent)
{
    int count = 0;
    for (auto* child : parent.getChildren())
        if (dynamic_cast<T*>(child) != nullptr)
            ++count;
    return count;
}

/** The first direct child of parent of type T; throws when there is none. */
template <typename T>
T& theChild(juce::Component& parent)
{
    if (auto* found = findChild<T>(parent))
        return *found;
    throw std::runtime_error("the edit view has no such child");
}

class EditViewTest : public ::testing::Test
{
protected:
    static constexpr int viewWidth = 948;
    static constexpr int viewHeight = 571;

    EditViewTest() : processor(makeProcessor(juce::AudioProcessor::wrapperType_VST3)) {}

    core::RoomModel& room() { return processor->getRoomModel(); }

    /** Adds gestures named "Gesture 0", "Gesture 1", ... on keys 60, 61, ... */
    void addGestures(int count)
    {
        for (int i = 0; i < count; ++i)
            room().addGesture("Gesture " + std::to_string(room().getGestureCount()),
                              60 + static_cast<int>(room().getGestureCount()));
    }

    /** Selects as a shift-click on the keyboard or a click on a card does: through the room's
        selection value. */
    void select(std::optional<std::uint64_t> index) { room().getSelectedIndex().set(index); }

    MainComponent& buildView(int width = viewWidth, int height = viewHeight)
    {
        view = std::make_unique<MainComponent>(room(), trimEditor, processor->getMixer(), processor->getRenderStates(),
                                               processor->getRenderQueue().getRunningProgress(),
                                               processor->getRenderQueue(), *processor->getEditorState().subEditorTab,
                                               *processor->getEditorState().roomInUse, editorNotices);
        view->setBounds(0, 0, width, height);
        return *view;
    }

    EditorComponent* mountedEditor() { return findChild<EditorComponent>(*view); }
    InspectorComponent* mountedInspector() { return findChild<InspectorComponent>(*view); }
    ConfirmationComponent& notices() { return editorNotices; }

    /** The built view with the notice overlay above it in a parent of the view's size, as the
        editor window holds both (the overlay covering the whole parent). */
    juce::Component& hostViewAndNotices()
    {
        host.setSize(view->getWidth(), view->getHeight());
        host.addAndMakeVisible(*view);
        host.addChildComponent(editorNotices);
        editorNotices.setBounds(host.getLocalBounds());
        return host;
    }

    TemporaryHome home;
    std::unique_ptr<PluginProcessor> processor;
    testing::FakeShowable trimEditor;
    // Stand for the editor window and its notice overlay, which the view's notices go to.
    juce::Component host;
    ConfirmationComponent editorNotices;
    std::unique_ptr<MainComponent> view;
};

} // namespace qv::orvela::test

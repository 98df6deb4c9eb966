#include "editor/shell/MainComponent.h"

#include "audio/plugin/SamplePlayerMixer.h"
#include "core/model/RoomModel.h"
#include "core/rendering/GestureRenderStates.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "logic/factory/Factory.h"

#include <algorithm>

namespace qv::orvela
{
namespace
{
constexpr int columnGap = 8;
} // namespace

MainComponent::MainComponent(core::RoomModel& roomModel, core::IShowable& trim, SamplePlayerMixer& playerMixer,
                             core::GestureRenderStates& states, core::IValue<float>& runningJobProgress,
                             core::IRenderQueueReadout& queue, core::IValue<core::SubEditorTab>& tab,
                             const core::IValue<bool>& roomInUse, ConfirmationComponent& notices)
    : gestureList(roomModel, states, roomInUse, notices),
      room(roomModel),
      trimEditor(trim),
      mixer(playerMixer),
      renderStates(states),
      jobProgress(runningJobProgress),
      renderQueue(queue),
      subEditorTab(tab)
{
    // The view holds the keyboard focus itself whenever a notice closes, a focused column goes or
    // an empty part of it is clicked. Otherwise the framework hands the focus on to the first
    // child that takes it, the list's search box, which then swallows every key typed (in a
    // plug-in, the host's transport and shortcuts). Keys the view does not use go on to the host.
    setWantsKeyboardFocus(true);
    addAndMakeVisible(gestureList);

    core::Factory factory;
    presenters.push_back(factory.createGestureEditorMountPresenter(*this, room));
}

MainComponent::~MainComponent()
{
    // The mount presenter lets go of the selection before the columns it mounted go.
    presenters.clear();
    inspector.reset();
    gestureEditor.reset();
}

void MainComponent::setShown(bool shown)
{
    setVisible(shown);
}

void MainComponent::mount(core::Gesture& gesture)
{
    gestureEditor.reset();
    gestureEditor.emplace(gesture, room, mixer.getEditorPreviewPlayer(), mixer.getClipRetirement(), renderStates,
                          subEditorTab);
    inspector.reset();
    inspector.emplace(gesture, room, room.getRoomId(), trimEditor, jobProgress, renderQueue, mixer.getOutputLevel());

    addAndMakeVisible(*gestureEditor);
    addAndMakeVisible(*inspector);
    resized();
}

void MainComponent::unmount()
{
    gestureEditor.reset();
    inspector.reset();
}

void MainComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    const int listWidth = std::min(w, 3 * w / 10);
    gestureList.setBounds(0, 0, listWidth, h);

    const int firstGap = std::min(w - listWidth, columnGap);
    // Below 20 pixels of width four tenths less the gap would be negative; the column is then
    // empty rather than pushing the inspector to the left.
    const int editorWidth = std::max(std::min(w - listWidth - firstGap, 4 * w / 10 - columnGap), 0);
    const int editorX = listWidth + firstGap;
    if (gestureEditor)
        gestureEditor->setBounds(editorX, 0, editorWidth, h);

    const int secondGap = std::min(w - editorX - editorWidth, columnGap);
    const int inspectorX = editorX + editorWidth + secondGap;
    if (inspector)
        inspector->setBounds(inspectorX, 0, w - inspectorX, h);
}
} // namespace qv::orvela

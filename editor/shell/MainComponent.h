#pragma once

#include "core/factory/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/SubEditorTab.h"
#include "core/views/IGestureEditorMount.h"
#include "core/views/widgets/IShowable.h"
#include "editor/panels/gesture_list/GestureComponent.h"
#include "editor/panels/inspector/InspectorComponent.h"
#include "editor/shell/overlays/ConfirmationComponent.h"
#include "editor/views/gesture_editor/EditorComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace qv::orvela
{
namespace core
{
class Gesture;
class GestureRenderStates;
class IRenderQueueReadout;
class RoomModel;
} // namespace core
class SamplePlayerMixer;

/** The edit view: the gesture list on the left, the gesture editor of the selected gesture in
    the middle, its inspector on the right. Its notices (a sound that could not be imported) go
    to the editor's own notice overlay, which dims the whole editor as every notice does.
    The editor and the inspector exist only while a gesture is selected. Its own mount presenter
    builds both anew, in place, whenever another gesture becomes the selected one, and destroys
    both when nothing is selected; edits to the selected gesture never rebuild them. Keys typed
    while the view itself has the focus go on to the host.
    The edit view paints nothing itself. Message thread only. */
class MainComponent : public juce::Component, public core::IShowable, public core::IGestureEditorMount
{
public:
    /** Builds the gesture list and the mount presenter, which mounts the selected gesture at
        once. Every argument must outlive the view: all but the trim editor and the notices are
        the processor's; the trim editor (which the inspector's Trim button opens) and the
        notices (an overlay over the whole editor, above the view) are the editor window's. */
    MainComponent(core::RoomModel& room, core::IShowable& trimEditor, SamplePlayerMixer& mixer,
                  core::GestureRenderStates& renderStates, core::IValue<float>& jobProgress,
                  core::IRenderQueueReadout& renderQueue, core::IValue<core::SubEditorTab>& subEditorTab,
                  const core::IValue<bool>& roomInUse, ConfirmationComponent& notices);
    /** Destroys the mount presenter first, then the inspector, the gesture editor and the list. */
    ~MainComponent() override;

    MainComponent(const MainComponent&) = delete;
    MainComponent& operator=(const MainComponent&) = delete;

    /** Shows or hides the whole view. */
    void setShown(bool shown) override;

    /** Builds a fresh gesture editor and inspector for the gesture, replacing those mounted, and
        lays them out. */
    void mount(core::Gesture& gesture) override;
    /** Destroys the gesture editor and the inspector; the list keeps its width. */
    void unmount() override;

    /** The list takes three tenths of the width, the editor four tenths less a gap, the inspector
        the rest; 8-pixel gaps between them. Any size works; no column gets a negative width. */
    void resized() override;

    /** The imports of sound files into gestures, those of rooms left included. */
    const core::ISoundfileImportQueue& getImports() const { return gestureList.getImports(); }

private:
    GestureComponent gestureList;

    core::RoomModel& room;
    core::IShowable& trimEditor;
    SamplePlayerMixer& mixer;
    core::GestureRenderStates& renderStates;
    core::IValue<float>& jobProgress;
    core::IRenderQueueReadout& renderQueue;
    core::IValue<core::SubEditorTab>& subEditorTab;

    std::optional<EditorComponent> gestureEditor;
    std::optional<InspectorComponent> inspector;

    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};
} // namespace qv::orvela

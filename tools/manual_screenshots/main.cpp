// Makes the user manual's screenshots from the real editor: a processor on a fresh first start,
// whose editor fills "My First Room" with the five demo gestures, waits for their renders, selects
// a stereo demo gesture and snapshots each part of the window that the manual describes, at twice
// the size, into the given folder:
//
//   orvela_manual_screenshots <output folder>     (needs a display; xvfb-run will do)
//
// The two 3D views (the observe view and the room editor's preview) draw through OpenGL, which a
// component snapshot leaves empty; make_screenshots.sh grabs them from the running standalone
// program's window instead, at the places this program writes into places.txt beside the
// pictures. The program prints each file it writes and ends with 1 when any picture could not be
// made.
#include "core/model/Gesture.h"
#include "editor/panels/gesture_list/GestureComponent.h"
#include "editor/panels/gesture_list/GestureRowComponent.h"
#include "editor/panels/inspector/InspectorComponent.h"
#include "editor/panels/keys/KeyRangeStripComponent.h"
#include "editor/panels/room/RoomComponent.h"
#include "editor/panels/room/RoomEditorLayout.h"
#include "editor/panels/trim/TrimComponent.h"
#include "editor/panels/trim/TrimEditorLayout.h"
#include "editor/shell/header/HeaderComponent.h"
#include "editor/views/gesture_editor/EditorComponent.h"
#include "editor/views/observe/ObserveComponent.h"
#include "tools/manual_screenshots/BareDisplayAtoms.h"
#include "tools/manual_screenshots/EditorStage.h"
#include "uicore/buttons/EyeButton.h"
#include "uicore/buttons/RoomButton.h"
#include "uicore/keyboard/KeyboardView.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace
{
using qv::orvela::core::SubEditorTab;
using qv::orvela::screenshots::EditorStage;

// Twice the size: sharp on high-density screens and when the browser zooms in.
constexpr float shotScale = 2.0f;

// The rectangles and points that make_screenshots.sh needs to take the OpenGL pictures from the
// standalone program's window, one "name x y w h" a line, in editor coordinates (a point has
// w = h = 0). Read from the same editor that took the snapshots, so the two always agree.
const char* const placesFileName = "places.txt";

// The gesture the edit-view pictures show: stereo, so that its stereo-width tab is available.
const char* const shownGesture = "Ocean Waves";
// Its key (E4).
constexpr int shownKey = 64;
// The key of the demo gesture that plays while the keyboard is taken (Bee, C4).
constexpr int playedKey = 60;

class ShotWriter
{
public:
    explicit ShotWriter(juce::File folder) : folder(std::move(folder)) {}

    void save(const juce::Image& image, const char* fileName)
    {
        const auto file = folder.getChildFile(fileName);
        juce::PNGImageFormat png;
        file.deleteFile();
        bool written = false;
        if (image.isValid())
            if (auto out = file.createOutputStream())
                written = png.writeImageToStream(image, *out);
        std::printf("%s %s (%d x %d)\n", written ? "wrote" : "FAILED", file.getFullPathName().toRawUTF8(),
                    image.getWidth(), image.getHeight());
        failures += written ? 0 : 1;
    }

    void save(juce::Component* component, juce::Rectangle<int> area, const char* fileName)
    {
        if (component == nullptr)
        {
            std::printf("FAILED %s: the component is not there\n", fileName);
            ++failures;
            return;
        }
        save(component->createComponentSnapshot(area, true, shotScale), fileName);
    }

    void save(juce::Component* component, const char* fileName)
    {
        save(component, component != nullptr ? component->getLocalBounds() : juce::Rectangle<int>(), fileName);
    }

    int getFailures() const noexcept { return failures; }

private:
    juce::File folder;
    int failures = 0;
};

// The biggest window on the desktop other than the editor: the pop-up menu that is open (its drop
// shadow is made of thin windows of its own).
juce::Component* findPopupWindow(const juce::Component& editor)
{
    juce::Component* best = nullptr;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent(i);
        if (window == &editor || !window->isVisible())
            continue;
        if (best == nullptr || window->getWidth() * window->getHeight() > best->getWidth() * best->getHeight())
            best = window;
    }
    return best;
}

// The header with the room menu dropped down from the Room button, as the user sees it: the
// window's top with the menu's own picture laid over it where it opened.
void shootHeaderAndRoomMenu(EditorStage& stage, ShotWriter& shots)
{
    auto& editor = stage.getEditor();
    auto* roomButton = stage.find<qv::uicore::RoomButton>();
    if (roomButton == nullptr)
        return shots.save(nullptr, "header-strip.png");
    roomButton->triggerClick();
    stage.pump(600);
    auto* menu = findPopupWindow(editor);
    if (menu == nullptr)
        return shots.save(nullptr, "header-strip.png");

    // The menu hangs over the window's right edge, as it does on screen; the picture is as wide
    // as both, clear where neither is.
    const auto menuArea = menu->getScreenBounds() - editor.getScreenPosition();
    const juce::Rectangle<int> area(0, 0, editor.getWidth(), menuArea.getBottom() + 8);
    const auto windowPart = editor.createComponentSnapshot(area, true, shotScale);
    const auto menuPicture = menu->createComponentSnapshot(menu->getLocalBounds(), true, shotScale);
    const int width = juce::jmax(area.getWidth(), menuArea.getRight() + 8);
    juce::Image picture(juce::Image::ARGB, juce::roundToInt(width * shotScale), windowPart.getHeight(), true);
    {
        juce::Graphics g(picture);
        g.drawImageAt(windowPart, 0, 0);
        g.drawImageAt(menuPicture, juce::roundToInt(menuArea.getX() * shotScale),
                      juce::roundToInt(menuArea.getY() * shotScale));
    }
    shots.save(picture, "header-strip.png");
    juce::PopupMenu::dismissAllActiveMenus();
    stage.pump(300);
}

qv::orvela::GestureRowComponent* findSelectedCard(EditorStage& stage)
{
    auto* list = stage.find<qv::orvela::GestureComponent>();
    if (list == nullptr)
        return nullptr;
    std::function<qv::orvela::GestureRowComponent*(juce::Component&)> search =
        [&search](juce::Component& parent) -> qv::orvela::GestureRowComponent*
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* card = dynamic_cast<qv::orvela::GestureRowComponent*>(child);
                card != nullptr && card->isSelected())
                return card;
            if (auto* found = search(*child))
                return found;
        }
        return nullptr;
    };
    return search(*list);
}

// The whole window and its columns, with the shown gesture sounding from its key, so the key
// lights and the master meters move.
void shootEditView(EditorStage& stage, ShotWriter& shots)
{
    auto& editor = stage.getEditor();
    stage.playNote(shownKey, true);
    stage.pump(1500);
    shots.save(&editor, "edit-view.png");
    shots.save(stage.find<qv::orvela::GestureComponent>(), "gesture-panel.png");
    shots.save(findSelectedCard(stage), "gesture-card.png");
    shots.save(stage.find<qv::orvela::EditorComponent>(), "editor-column.png");
    shots.save(stage.find<qv::orvela::InspectorComponent>(), "inspector-column.png");
    stage.playNote(shownKey, false);
    stage.pump(300);
}

void shootCurveTabs(EditorStage& stage, ShotWriter& shots)
{
    const std::pair<SubEditorTab, const char*> tabs[] = {{SubEditorTab::Motion, "motion-tab.png"},
                                                         {SubEditorTab::StereoWidth, "stereo-width-tab.png"}};
    for (const auto& [tab, fileName] : tabs)
    {
        stage.showTab(tab);
        auto* column = stage.find<qv::orvela::EditorComponent>();
        shots.save(column, column != nullptr ? column->getTabArea() : juce::Rectangle<int>(), fileName);
    }
    stage.showTab(SubEditorTab::Elevation);
}

// The key strip and the keyboard, with the demo gesture on C4 sounding so its key lights up.
void shootKeyboard(EditorStage& stage, ShotWriter& shots)
{
    auto& editor = stage.getEditor();
    auto* strip = stage.find<qv::orvela::KeyRangeStripComponent>();
    if (strip == nullptr)
        return shots.save(nullptr, "keyboard-strip.png");
    stage.playNote(playedKey, true);
    stage.pump(400);
    const juce::Rectangle<int> area(0, strip->getY() - 4, editor.getWidth(), editor.getHeight() - strip->getY() + 4);
    shots.save(&editor, area, "keyboard-strip.png");
    stage.playNote(playedKey, false);
    stage.pump(300);
}

void shootTrimEditor(EditorStage& stage, ShotWriter& shots)
{
    auto& editor = stage.getEditor();
    auto* inspector = stage.find<qv::orvela::InspectorComponent>();
    auto* trim = stage.find<qv::orvela::TrimComponent>();
    if (inspector == nullptr || trim == nullptr)
        return shots.save(nullptr, "trim-editor.png");
    inspector->getSource().getTrimButton().triggerClick();
    stage.pump(800);
    const auto layout = qv::orvela::TrimEditorLayout::forSize(editor.getWidth(), editor.getHeight());
    // A part of the sound selected, faded in and out, as the manual's steps describe.
    const auto wave = layout.waveformArea;
    const int start = wave.getX() + wave.getWidth() * 15 / 100;
    const int end = wave.getX() + wave.getWidth() * 80 / 100;
    stage.drag({start, wave.getCentreY()}, {end, wave.getCentreY()});
    stage.drag({start + 1, wave.getY() + 4}, {start + wave.getWidth() / 10, wave.getY() + 4});
    stage.drag({end - 1, wave.getY() + 4}, {end - wave.getWidth() / 7, wave.getY() + 4});
    stage.pump(300);
    shots.save(trim, layout.panel, "trim-editor.png");
    if (trim->onClose)
        trim->onClose();
    stage.pump(300);
}

void shootRoomEditor(EditorStage& stage, ShotWriter& shots)
{
    auto& editor = stage.getEditor();
    auto* header = stage.find<qv::orvela::HeaderComponent>();
    auto* room = stage.find<qv::orvela::RoomComponent>();
    if (header == nullptr || room == nullptr)
        return shots.save(nullptr, "room-editor.png");
    // "Edit Room" (id 3) picked from the room menu.
    header->roomComboBox.setSelectedId(3, juce::sendNotificationSync);
    stage.pump(800);
    const auto panel = qv::orvela::layOutRoomEditor(editor.getWidth(), editor.getHeight()).panel;
    shots.save(room, panel, "room-editor.png");
    if (room->onClose)
        room->onClose();
    stage.pump(300);
}

juce::String place(const char* name, juce::Rectangle<int> area)
{
    return juce::String(name) + " " + juce::String(area.getX()) + " " + juce::String(area.getY()) + " " +
           juce::String(area.getWidth()) + " " + juce::String(area.getHeight()) + "\n";
}

juce::Rectangle<int> areaInEditor(EditorStage& stage, juce::Component* component)
{
    return component != nullptr ? stage.getEditor().getLocalArea(component, component->getLocalBounds())
                                : juce::Rectangle<int>();
}

// Where the script clicks (the Observe and Room buttons, the shown gesture's key low on the
// white key) and what it crops (the observe view; the room editor's panel and its 3D preview).
void writePlaces(EditorStage& stage, const juce::File& folder)
{
    auto& editor = stage.getEditor();
    juce::String text;
    text << place("observe-button",
                  areaInEditor(stage, stage.find<qv::uicore::EyeButton>()).withSizeKeepingCentre(0, 0));
    text << place("room-button", areaInEditor(stage, stage.find<qv::uicore::RoomButton>()).withSizeKeepingCentre(0, 0));
    if (auto* view = stage.find<qv::uicore::KeyboardView>())
    {
        auto& keys = view->getKeyboard();
        const auto key = editor.getLocalArea(&keys, keys.getRectangleForKey(shownKey).toNearestInt());
        text << place("shown-key", juce::Rectangle<int>(key.getCentreX(), key.getBottom() - 8, 0, 0));
    }
    text << place("observe-view", areaInEditor(stage, stage.find<qv::orvela::ObserveComponent>()));
    const auto room = qv::orvela::layOutRoomEditor(editor.getWidth(), editor.getHeight());
    text << place("room-panel", room.panel);
    text << place("room-preview", room.preview);
    folder.getChildFile(placesFileName).replaceWithText(text);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: orvela_manual_screenshots <output folder>\n");
        return 2;
    }
    // The X connection can close first when the program ends; a write to it must not kill it.
    std::signal(SIGPIPE, SIG_IGN);
    qv::orvela::screenshots::BareDisplayAtoms atoms;
    juce::ScopedJuceInitialiser_GUI framework;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]);
    if (!folder.createDirectory())
    {
        std::fprintf(stderr, "cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }
    ShotWriter shots(folder);
    {
        EditorStage stage;
        if (!stage.waitForRenders(240000))
            std::fprintf(stderr, "warning: the demo gestures did not finish rendering\n");
        if (!stage.selectGesture(shownGesture))
            std::fprintf(stderr, "warning: no gesture called %s\n", shownGesture);
        stage.showTab(SubEditorTab::Elevation);
        shootEditView(stage, shots);
        shootHeaderAndRoomMenu(stage, shots);
        shootCurveTabs(stage, shots);
        shootKeyboard(stage, shots);
        shootTrimEditor(stage, shots);
        shootRoomEditor(stage, shots);
        writePlaces(stage, folder);
    }
    return shots.getFailures() == 0 ? 0 : 1;
}

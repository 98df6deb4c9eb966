#pragma once

#include <array>

/** Look-ups of the data compiled into the program that is found by name at run time: the user
    manual (one page and its screenshots) and the demo sounds. Both lists are in the order in
    which the files are written out; a resource name is its file name with every character but
    letters and digits dropped and the dot before the extension turned into "_". */
namespace qv::uicore
{
/** Resource names of the manual: the page first, then the screenshots. */
inline constexpr std::array<const char*, 13> manualResourceNames{
    "index_html",      "editview_png",        "editorcolumn_png",  "gesturecard_png", "gesturepanel_png",
    "headerstrip_png", "inspectorcolumn_png", "keyboardstrip_png", "motiontab_png",   "observeview_png",
    "roomeditor_png",  "stereowidthtab_png",  "trimeditor_png"};

/** File names of the manual, parallel to manualResourceNames. */
inline constexpr std::array<const char*, 13> manualFileNames{
    "index.html",       "edit-view.png",        "editor-column.png",  "gesture-card.png", "gesture-panel.png",
    "header-strip.png", "inspector-column.png", "keyboard-strip.png", "motion-tab.png",   "observe-view.png",
    "room-editor.png",  "stereo-width-tab.png", "trim-editor.png"};

/** Resource names of the demo sounds. */
inline constexpr std::array<const char*, 5> sampleResourceNames{"bee_wav", "bouncingball_wav", "helicopter_wav",
                                                                "oceanwaves_wav", "windchimes_wav"};

/** File names of the demo sounds, parallel to sampleResourceNames. */
inline constexpr std::array<const char*, 5> sampleFileNames{"bee.wav", "bouncing-ball.wav", "helicopter.wav",
                                                            "ocean-waves.wav", "wind-chimes.wav"};

/** The bytes of the manual resource with this resource name (not file name), with `size` set to
    their count; null and size 0 for a null, empty or unlisted name, or one not compiled in. */
const char* getManualResource(const char* name, int& size);

/** The bytes of the demo sound with this resource name (not file name), with `size` set to their
    count; null and size 0 for a null, empty or unlisted name, or one not compiled in. */
const char* getSampleResource(const char* name, int& size);
} // namespace qv::uicore

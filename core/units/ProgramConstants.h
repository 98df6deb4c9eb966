#pragma once

#include "core/units/ValueLimits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/** Fixed values and texts of the program, defined once and shared by the services, the
    presenters and the editor. Texts are UTF-8. */
namespace qv::orvela::core
{

// ---- Product -----------------------------------------------------------------------------

/** The product's name as it appears in texts. */
inline const std::string kProductName = "Orvela";
/** The version number shown in the header. */
inline const std::string kVersionNumber = "1.0.3";
/** The build number shown in parentheses after the version. */
inline constexpr int kBuildNumber = 3165;

// ---- Rooms and samples ---------------------------------------------------------------------

/** Name of the room created when an editor opens and no room is open. */
inline const std::string kFirstRoomName = "My First Room";
/** Opens the number of a numbered room name, as in "My First Room (2)". */
inline const std::string kNumberOpen = " (";
/** Closes the number of a numbered room name. */
inline const std::string kNumberClose = ")";
/** Extension of a sample converted on import (its name is a new UUID plus this). */
inline const std::string kConvertedSampleExtension = ".wav";

/** Title of the notice shown when a room's room.json can't be opened. */
inline const std::string kRoomCannotOpenTitle = "ROOM CAN'T BE OPENED";
/** Why: the text of room.json is not JSON. */
inline const std::string kRoomFileDamagedText =
    "This room's room.json is damaged and can't be read.\n"
    "Its folder is left as it is: put back room.json from a backup to open the room.";
/** Why: room.json is JSON, but holds no room. */
inline const std::string kRoomFileNotARoomText =
    "This room's room.json holds no room settings.\n"
    "Its folder is left as it is: put back room.json from a backup to open the room.";
/** Why: room.json is larger than any room file this program writes. */
inline const std::string kRoomFileTooLargeText =
    "This room's room.json is larger than any room file " + kProductName +
    " writes, so it is not read.\n"
    "Its folder is left as it is: put back room.json from a backup to open the room.";
/** Why: room.json is no regular file (a folder, a named pipe, a socket or a device). */
inline const std::string kRoomFileNotAFileText =
    "This room's room.json is not a regular file (it is a folder, a pipe, a socket or a device).\n"
    "Its folder is left as it is: put back room.json from a backup to open the room.";
/** Why: the room's folder in the rooms folder is a link to a folder elsewhere. */
inline const std::string kRoomFolderLinkedText =
    "This room's folder is a link to another place.\n"
    "It is left as it is: copy the folder's contents into the rooms folder to open the room.";
/** Why: the room's folder in the rooms folder is a link to a place that does not exist. */
inline const std::string kRoomFolderLinkBrokenText =
    "This room's folder is a link that points nowhere: the folder it names is gone.\n"
    "It is left as it is: put that folder back (or mount its disk) to open the room.";
/** Why: the room a session names has no room.json in the rooms folder (deleted or moved). */
inline const std::string kRoomFileMissingText =
    "The room this session uses is no longer in the rooms folder.\n"
    "It was deleted, or its folder was moved without its room.json.";
/** Why: the open room's changes could not be written first, so it stays open. */
inline const std::string kOpenRoomNotSavedText =
    "The open room's latest changes could not be written to disk, so it stays open.\n"
    "Check that the disk has free space and can be written to, then load the session again.";
/** The status line while the open room's changes can't be written (saving is tried again). */
inline const std::string kRoomSaveFailingText =
    "Can't save the room: the latest changes are not on disk. Trying again...";
/** Title of the panel that stands where the room would be while the session's room can't be
    opened. */
inline const std::string kNoRoomOpenTitle = "NO ROOM OPEN";
/** Follows the reason on that panel: what becomes of the session's room, and what the user can do
    meanwhile. */
inline const std::string kSessionRoomKeptText =
    "This session keeps its room and opens it the next time it is loaded, once the room can be opened. "
    "To work meanwhile, open another room or make a new one from the Room menu.";
/** Tooltip of the room menu's button while no room is open, when the menu offers only to make or
    open one. */
inline const std::string kNoRoomOpenMenuReason =
    "Room menu: create or open a room. Edit Room and Delete Room are unavailable while no room is open.";
/** Title of the notice shown when Delete Room leaves the room as it was. */
inline const std::string kRoomNotDeletedTitle = "ROOM NOT DELETED";
/** Follows the identifier of a room that can't be opened in the room menu. */
inline const std::string kRoomCannotOpenMark = " (can't be opened)";
/** Title of the notices shown when a sound can't be imported or trimmed because the room's folder
    can't be written to. */
inline const std::string kRoomNotWritableTitle = "ROOM CAN'T BE WRITTEN";
/** Title of the notice shown when a gesture's key could not be changed. */
inline const std::string kKeyNotChangedTitle = "KEY NOT CHANGED";
/** Title of the notices shown when a sound file can't be opened for reading (to import it, or the
    room's own copy of it, to trim it). */
inline const std::string kSoundfileUnreadableTitle = "SOUNDFILE CAN'T BE READ";

// ---- Room editor dialogs -------------------------------------------------------------------

/** Title of the notice shown when an entered room name belongs to another room. */
inline const std::string kNameInUseTitle = "NAME ALREADY IN USE";
/** Button text of that notice. */
inline const std::string kOkText = "OK";
/** Under the room editor's name field while the typed name is longer than a room's name may be,
    which Save cuts short. The number is written out: std::to_string here would give the plug-in a
    unique symbol of the standard library, which keeps the module loaded after a host closes it. */
inline const std::string kRoomNameCutText = "Too long: the name will be cut to 1024 bytes when saved.";
static_assert(kMaxRoomTextBytes == 1024, "kRoomNameCutText names the limit");
/** Title of the confirmation before room changes that re-render every gesture. */
inline const std::string kChangeRoomPropertiesTitle = "CHANGE ROOM PROPERTIES?";
/** Message of that confirmation. */
inline const std::string kChangeRoomPropertiesText =
    "Are you sure you want to change the room properties? This triggers the re-rendering of "
    "all gestures and may take a while.";
/** Confirming button of that confirmation. */
inline const std::string kContinueText = "Continue";
/** Cancelling button of that confirmation. */
inline const std::string kCancelText = "Cancel";

// ---- Quitting -------------------------------------------------------------------------------

/** Title of the question asked when quitting would lose changes that could not be written. */
inline const std::string kQuitWithoutSavingTitle = "QUIT WITHOUT SAVING?";
/** Starts that question's message; the room's name follows, then kQuitLosesChangesEnd. */
inline const std::string kQuitLosesChangesStart = "The latest changes to the room \"";
/** Follows the room's name (and its closing quote); the changes follow, when they can be told. */
inline const std::string kQuitLosesChangesEnd = " can't be written to disk, so quitting now loses them";
/** Ends that question's message, on a line of its own. */
inline const std::string kQuitKeepWorkingAdvice =
    "Keep working to make the room's folder writable or free some disk space: the room is then saved by itself.";
/** Title of the question asked when quitting would stop a sound being imported. */
inline const std::string kQuitDuringImportTitle = "QUIT DURING AN IMPORT?";
/** Starts a line of that question, one per import; the file's name follows, then
    kQuitImportGesture, the gesture's name, kQuitImportRoom, the room's name and a closing quote. */
inline const std::string kQuitImportStart = "The sound \"";
/** Follows the file's name in such a line. */
inline const std::string kQuitImportGesture = "\" is still being imported into the gesture \"";
/** Follows the gesture's name in such a line. */
inline const std::string kQuitImportRoom = "\" of the room \"";
/** Ends the lines of the imports. */
inline const std::string kQuitImportAdvice =
    "Quitting now stops the import and the gesture keeps the sound it had. Keep working to let it finish.";
/** The button that quits all the same. */
inline const std::string kQuitAnywayText = "Quit anyway";
/** The button that goes back to the room. */
inline const std::string kKeepWorkingText = "Keep working";
/** Title the window shows from the moment it quits until it is gone. */
inline const std::string kQuittingTitle = "QUITTING";
/** The window's message meanwhile. */
inline const std::string kQuittingMessage = "Orvela is closing.";
/** The window's message meanwhile when a sound was still being imported. */
inline const std::string kQuittingImportMessage = "Orvela is stopping the import and closing.";

// ---- Readouts --------------------------------------------------------------------------------

/** " · " (blank, middle dot, blank): separates parts of the key-range and render readouts. */
inline const std::string kDotSeparator = " \u00B7 ";
/** "–" (en dash, no blanks): between the two note names of a key range. */
inline const std::string kRangeDash = "\u2013";
/** " — " (blank, em dash, blank): separates parts of the current-render readout. */
inline const std::string kDashSeparator = " \u2014 ";
/** What kind of render the current-render readout names. */
inline const std::string kRenderKindText = "binaural + reflections";
/** What the current-render readout says while nothing renders and nothing waits. */
inline const std::string kRenderIdleText = "Idle \u2014 nothing to render";
/** Starts the render-queue readout (with its trailing blank). */
inline const std::string kQueuePrefix = "queue ";
/** "›" (single right angle quote, no blanks): between the note names of the queue readout. */
inline const std::string kQueueSeparator = "\u203A";

// ---- Editor start-up texts and values ------------------------------------------------------

/** Title of the overlay shown when this instance's room is open elsewhere. */
inline const std::string kRoomInUseTitle = "ROOM IN USE";
/** Message of that overlay. The instance takes the room over on its own once the other one lets
    go of it, so the message says so rather than sending the user to reload the session. */
inline const std::string kRoomInUseMessage =
    "The room this instance uses is already open elsewhere - in another instance of Orvela, "
    "possibly in another DAW session or another application. This instance stays silent. "
    "Close the room there: within seconds this instance takes it over and this message goes away.";
/** Initial text of the transport's time readout. */
inline const std::string kTransportTimeText = "00:00.00 / 00:00.00";
/** Initial text of the render percentage label. */
inline const std::string kPercentZeroText = "0%";
/** Tooltip of the source panel's Trim button while the gesture has no sound. */
inline const std::string kTrimNoSoundReason =
    "Trim the source. Unavailable until the gesture has a sound: load one on its card.";
/** Tooltip of the source panel's Trim button while the gesture's sound file is missing. */
inline const std::string kTrimMissingSoundReason =
    "Trim the source. Unavailable: the gesture's soundfile is missing from the room's folder. "
    "Drop a soundfile on its card to give it a sound again.";
/** Tooltip of the Doppler knob. */
inline const std::string kDopplerTooltip =
    "How much of the pitch shift a moving source makes the render keeps, in percent. Turn it "
    "down to tame the pitch sweep of a fast gesture.";
/** The on-screen keyboard's mark on the selected gesture's key, 0xAARRGGBB: the accent
    colour 7E C8 FF at alpha 0x6B. */
inline constexpr std::uint32_t kKeyMarkerColour = 0x6B7EC8FFu;
/** Component property that gives a subtree a status line of its own: a status line rooted
    above such a component shows nothing while the mouse is over it or its children. */
inline const std::string kStatusLineScopeProperty = "orvelaStatusLineScope";

// ---- Gestures and keys ---------------------------------------------------------------------

/** The most bytes of UTF-8 a gesture's name may take: what the name editor lets the user type
    and where makeGestureName cuts every name, a copy's " copy" included. */
inline constexpr std::size_t kMaxGestureNameBytes = 20;

/** The eleven gesture colours as ARGB hex text. The order matters: a gesture on the default
    colour shows entry key mod 11, and a new gesture gets the least-used entry. */
inline const std::array<std::string, 11> kGesturePalette = {
    "ff4fc3f7", "ffff7043", "ff81c784", "ffba68c8", "ffffd54f", "ffe57373",
    "ff4db6ac", "fff06292", "ff9575cd", "ffdce775", "ffa1887f",
};

/** The twelve note names from C upward in semitones, sharps for the black keys. */
inline const std::array<std::string, 12> kNoteNames = {
    "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B",
};

// ---- DSP and 3D scene ----------------------------------------------------------------------

/** 1 / sqrt(2) in single precision (0.70710677f, the same float as 1.0f / std::sqrt(2.0f)):
    the Q of a Butterworth low-pass section. A literal so that it is usable in constant
    expressions. */
inline constexpr float kInverseSqrt2 = 0.70710677f;

/** Floats per vertex of the 3D scene: position x, y, z, then colour red, green, blue, alpha. */
inline constexpr int kVertexFloats = 7;

// ---- Functions -----------------------------------------------------------------------------

/** Name of a MIDI key with its octave, key 60 being "C4"; the key is clamped to 0..127 first,
    so -5 gives "C-1" and 200 gives "G9". */
std::string getMidiNoteName(int key);

/** The product, version and build as shown in the header: "Orvela 1.0.3 (3165)". */
std::string getVersionText();

/** Number of whole vertices in a vertex list (a trailing partial vertex is dropped). */
int getVertexCount(const std::vector<float>& vertices);

} // namespace qv::orvela::core

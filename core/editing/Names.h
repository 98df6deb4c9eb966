#pragma once

#include <cstddef>
#include <string>

/** The one rule by which the program makes every gesture and room name, whatever the name comes
    from (typed, pasted, copied, read from a room file): each run of control characters becomes a
    blank, the blanks around it go, it is cut to the name's limit, and the blanks the cut leaves
    at its end go too. A name of blanks only is no name.
    Everything that sets a name uses these, so a name looks the same on the card, in the header,
    in the room menu and in room.json. */
namespace qv::orvela::core
{

/** text without the ASCII blanks around it, cut to at most maxBytes bytes of UTF-8 (back to the
    start of a character the cut would split), then without the blanks the cut left at its end.
    Empty when text holds nothing but blanks. */
std::string tidyName(const std::string& text, std::size_t maxBytes);

/** A gesture's name made from text as a room's is (makeRoomName), within kMaxGestureNameBytes:
    its control characters replaced, then tidyName. Empty means no name. */
std::string makeGestureName(const std::string& text);

/** The name of a copy of the gesture named name: its tidied name, cut so that " copy" still fits
    within kMaxGestureNameBytes, then " copy" ("copy" alone for a gesture without a name). */
std::string makeGestureCopyName(const std::string& name);

/** text with every run of control characters (C0 and C1, DEL included: a tab, a line break, a
    pasted escape) made one blank. Such a character means nothing in a name: a room menu or a
    header would break or hide it, and a name that held one could be read back as another. */
std::string replaceControlCharacters(const std::string& text);

/** A room's name made from text: its control characters replaced (replaceControlCharacters),
    then tidyName within kMaxRoomTextBytes, the limit a room file's name is read with, so that a
    name saved from the room editor reads back as it was typed. Empty means no name. */
std::string makeRoomName(const std::string& text);

} // namespace qv::orvela::core

#pragma once

#include "core/editing/IGestureKeyFinder.h"
#include "core/editing/ISoundfileImporter.h"
#include "core/factory/IPresenter.h"
#include "core/ports/IAppDataDirectory.h"
#include "core/views/ISampleContent.h"

#include <memory>
#include <optional>
#include <string>

namespace qv::orvela::core
{

class IFactory;
class RoomModel;
struct SampleGestureSpec;

/** Fills the first room of a first start with the five built-in demo gestures, each with its
    path and its demo sound, so the instrument plays before the user has drawn anything. The
    offer holds on a first start: when the application data folder did not exist when this was
    built, or when a first start before this one was ended (a crash, a kill) before the demo
    gestures were on the disk; then it holds for the first room that first start set up alone,
    which the record on the disk names from the moment the demos go into it. It is used up by
    the first call of addSampleGestures, whatever happens then: that call ends the first start
    when no first room is open (none could be made or opened, or another room is open), and
    once room.json lists the demos. A room the user makes or opens, a user who deletes the demos
    or every room, never gets them. A demo gesture the room already holds (by name) is not added
    again, and one whose key is already taken moves to a free key; two gestures never share a
    key. */
class SampleGesturePresenter : public IPresenter
{
public:
    /** Takes the services it owns and makes its key finder through factory; the offer is open
        on a first start, which it records on the disk when the application data folder does not
        exist yet, or carries on when the disk holds the record of one ended early. room must
        outlive this; factory is not kept. Registers on nothing and pushes nothing. */
    SampleGesturePresenter(std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<ISampleContent> content,
                           std::unique_ptr<ISoundfileImporter> importer, RoomModel& room, IFactory& factory);

    /** Adds the demo gestures the open room lacks and writes its room.json, once, while the
        offer is open and the open room is the first start's first room (named in the record
        first); closes the offer, and ends the first start once room.json is written, or at once
        when the open room is none or another. A demo sound that cannot be extracted, or that
        finds no free key, is left out; a failed import or write is not reported (the next save
        writes the room). */
    void addSampleGestures();

private:
    static FirstStartRecord findFirstStart(IAppDataDirectory& directory, bool rootExists);
    bool isFirstRoom(const std::string& roomId) const;
    bool holdsOnlyDemoGestures() const;
    bool isInRoom(const SampleGestureSpec& spec) const;
    void addSampleGesture(const SampleGestureSpec& spec);
    std::optional<int> chooseKey(int wantedKey) const;

    std::unique_ptr<IAppDataDirectory> directory;
    std::unique_ptr<ISampleContent> content;
    std::unique_ptr<ISoundfileImporter> importer;
    RoomModel& room;
    std::unique_ptr<IGestureKeyFinder> keyFinder;
    // True when the application data folder existed: a first start found on the disk is one an
    // earlier start began.
    bool carriedOn;
    FirstStartRecord firstStart;
    bool offerOpen = true;
};

} // namespace qv::orvela::core

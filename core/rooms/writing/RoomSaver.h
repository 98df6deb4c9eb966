#pragma once

#include "core/ports/IAppDataDirectory.h"
#include "core/rooms/writing/IRoomSaver.h"

#include <memory>

namespace qv::orvela::core
{

class RoomModel;

/** Writes the open room's room.json into its existing folder. It neither creates the folder
    nor consults the room lock: callers decide whether this instance may save. The model must
    outlive the saver. */
class RoomSaver : public IRoomSaver
{
public:
    /** A saver of model's open room. */
    RoomSaver(std::unique_ptr<IAppDataDirectory> directory, RoomModel& model);

    bool saveRoom() override;

private:
    std::unique_ptr<IAppDataDirectory> directory;
    RoomModel* model;
};

} // namespace qv::orvela::core

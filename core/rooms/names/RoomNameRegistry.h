#pragma once

#include "core/rooms/loading/IRoomCatalog.h"
#include "core/rooms/names/IRoomNameRegistry.h"

#include <memory>
#include <set>

namespace qv::orvela::core
{

/** Room names over the catalog, read afresh at every call so names taken by another instance
    count. */
class RoomNameRegistry : public IRoomNameRegistry
{
public:
    /** A registry over the rooms catalog lists. */
    explicit RoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog);

    bool isNameTaken(const std::string& name, const std::optional<std::string>& exceptRoomId) override;
    std::string makeUniqueName(const std::string& name) override;
    /** Lists the rooms: the catalog records each readable room's name as it reads it. */
    void keepNamesTaken() override;

private:
    std::set<std::string> collectNames(const std::optional<std::string>& exceptRoomId);

    std::unique_ptr<IRoomCatalog> catalog;
};

} // namespace qv::orvela::core

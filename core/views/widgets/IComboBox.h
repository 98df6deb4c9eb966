#pragma once

namespace qv::orvela::core
{

/** A drop-down list of entries with integer identifiers (1 upwards; 0 means nothing selected).
    Also the command channel of the header's room menu: "New Room" reports 1, "Edit Room" 3,
    "Delete Room" 4 and a room of "Open Room" 100 + its position
    in the list (from 0). Message thread only. */
class IComboBox
{
public:
    /** Hears the user's choices. Not owned by the box: it removes itself before it dies. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The user picked the entry with this identifier (0 when nothing is selected). */
        virtual void selectionChanged(int id) = 0;
    };

    virtual ~IComboBox() = default;

    /** Selects the entry with this identifier (0 clears the selection); never notifies. */
    virtual void setSelectedId(int id) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core

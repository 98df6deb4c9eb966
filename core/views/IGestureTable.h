#pragma once

#include "core/model/GestureData.h"
#include "core/views/SoundfileSummary.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** The gesture list's cards, one per gesture in collection order. A gesture index is the
    gesture's position in the room's collection. Setters never notify. Message thread only. */
class IGestureTable
{
public:
    /** Hears what the user does on the cards. Not owned by the table. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A card was clicked. */
        virtual void gestureClicked(int gestureIndex) = 0;
        /** The name was edited on a card (at most 20 characters). */
        virtual void gestureRenamed(int gestureIndex, std::string name) = 0;
        /** A key 0..127 was chosen in a card's key box. */
        virtual void gestureKeyChosen(int gestureIndex, int key) = 0;
        /** A colour was chosen, as ARGB hex text. */
        virtual void gestureColourChosen(int gestureIndex, std::string colour) = 0;
        /** A sound file was chosen or dropped on a card, with the rate and channel count read from
            it (0 and 0 when it could not be opened). */
        virtual void soundfileChosen(int gestureIndex, std::string path, float sampleRate, int numChannels) = 0;
    };

    virtual ~IGestureTable() = default;

    /** Replaces the rows, one per gesture in collection order, and redraws the cards. */
    virtual void setGestures(const std::vector<GestureData>& rows) = 0;
    /** Replaces the per-gesture sound summaries (same order) and redraws. */
    virtual void setSoundfiles(const std::vector<SoundfileSummary>& summaries) = 0;
    /** Marks that gesture's card as selected; none for no selection. */
    virtual void setSelectedRow(std::optional<int> gestureIndex) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core

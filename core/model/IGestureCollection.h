#pragma once

#include "core/model/Gesture.h"
#include "core/values/IValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

/** The room's gestures in order, with the selected index. Every change of the list is announced
    to the listeners; the selection is kept empty or below the count, and not empty while the
    list holds a gesture. Message thread only. */
class IGestureCollection
{
public:
    /** Told after every change of the list. Not owned; unregisters itself before destruction. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The list changed; gestures is the collection's own list. */
        virtual void gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) = 0;
    };

    virtual ~IGestureCollection() = default;

    /** The selected gesture's index; empty when nothing is selected. */
    virtual IValue<std::optional<std::uint64_t>>& getSelection() = 0;
    /** The selected gesture's index; empty when nothing is selected. */
    virtual const IValue<std::optional<std::uint64_t>>& getSelection() const = 0;
    /** The gestures in order. */
    virtual const std::vector<std::unique_ptr<Gesture>>& getGestures() const = 0;
    /** Every gesture's current key, in collection order. */
    virtual std::vector<int> getKeys() const = 0;
    /** The number of gestures. */
    virtual std::size_t getCount() const = 0;
    /** The gesture at index; throws OutOfRangeException "gesture index out of range" past the end. */
    virtual Gesture& getGesture(std::size_t index) = 0;
    /** The gesture at index; throws OutOfRangeException "gesture index out of range" past the end. */
    virtual const Gesture& getGesture(std::size_t index) const = 0;
    /** Appends a new gesture in the palette colour used least so far. Any key is accepted. */
    virtual void addGesture(const std::string& name, int key) = 0;
    /** Appends a copy of the gesture at index under a new name and key; nothing happens for an
        index past the end, a key outside 0..127 or a key already in use. */
    virtual void duplicateGesture(std::size_t index, const std::string& name, int key) = 0;
    /** Removes the gesture at index, destroying it after the listeners have run; nothing for an
        index past the end. */
    virtual void removeGesture(std::size_t index) = 0;
    /** Replaces the whole list; the old gestures are destroyed after the listeners have run. */
    virtual void setGestures(std::vector<std::unique_ptr<Gesture>>&& gestures) = 0;
    /** Appends a listener; null and repeats are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes every occurrence of the listener. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core

#pragma once

#include "core/json/IJsonConverter.h"
#include "core/model/Gesture.h"
#include "core/model/IGestureCollection.h"
#include "core/model/IGestureMapper.h"
#include "core/model/ISamplePool.h"
#include "core/model/RoomData.h"
#include "core/ports/IJsonSerializer.h"
#include "core/values/IValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class IFactory;

/** The open room of one instance: name, size in metres, master gain, wall acoustics, gestures
    with the selection, the imported sound files and the identifier of the room folder. Held by
    value by the processor; presenters and synchronizers reach every setting through its values
    and forwarders. It converts itself to and from room.json through RoomData. The model does
    not validate its values: editors and the file reader keep them in range. Message thread
    only. */
class RoomModel
{
public:
    /** A model whose values and services come from the factory. */
    RoomModel(std::unique_ptr<IJsonSerializer> serializer, IFactory& factory);

    /** The same model with its values made directly. */
    explicit RoomModel(std::unique_ptr<IJsonSerializer> serializer);

    ~RoomModel();

    RoomModel(const RoomModel&) = delete;
    RoomModel& operator=(const RoomModel&) = delete;

    /** Room width in metres; starts at 12. */
    IValue<float>& getWidth() { return *width; }
    /** Room width in metres. */
    const IValue<float>& getWidth() const { return *width; }
    /** Room height in metres; starts at 12. */
    IValue<float>& getHeight() { return *height; }
    /** Room height in metres. */
    const IValue<float>& getHeight() const { return *height; }
    /** Room depth in metres; starts at 12. */
    IValue<float>& getDepth() { return *depth; }
    /** Room depth in metres. */
    const IValue<float>& getDepth() const { return *depth; }
    /** Output gain in dB; starts at 0. */
    IValue<float>& getMasterGain() { return *masterGain; }
    /** Output gain in dB. */
    const IValue<float>& getMasterGain() const { return *masterGain; }
    /** Wall absorption 0..1; starts at 0.2. */
    IValue<float>& getAbsorption() { return *absorption; }
    /** Wall absorption 0..1. */
    const IValue<float>& getAbsorption() const { return *absorption; }
    /** High-frequency damping of the walls 0..1; starts at 0.4. */
    IValue<float>& getHfDamping() { return *hfDamping; }
    /** High-frequency damping of the walls 0..1. */
    const IValue<float>& getHfDamping() const { return *hfDamping; }
    /** Wall scattering 0..1; starts at 0.5. */
    IValue<float>& getScattering() { return *scattering; }
    /** Wall scattering 0..1. */
    const IValue<float>& getScattering() const { return *scattering; }
    /** Reverberation time in seconds; starts at 1.5. */
    IValue<float>& getRt60() { return *rt60; }
    /** Reverberation time in seconds. */
    const IValue<float>& getRt60() const { return *rt60; }
    /** The room's name; starts empty. */
    IValue<std::string>& getName() { return *name; }
    /** The room's name. */
    const IValue<std::string>& getName() const { return *name; }
    /** The open room's folder identifier; empty while no room is open. Not part of room.json. */
    IValue<std::optional<std::string>>& getRoomId() { return *roomId; }
    /** The open room's folder identifier. */
    const IValue<std::optional<std::string>>& getRoomId() const { return *roomId; }
    /** The name of the copy of room.json that the last load kept beside it because the file
        held entries the model could not take (the next save drops them); empty when the load
        lost nothing. Not part of room.json. */
    IValue<std::optional<std::string>>& getUnreadFileCopy() { return *unreadFileCopy; }
    /** The gestures with the selection. */
    IGestureCollection& getGestureCollection() { return *gestures; }
    /** The gestures with the selection. */
    const IGestureCollection& getGestureCollection() const { return *gestures; }
    /** The imported sound files. */
    ISamplePool& getSamplePool() { return *samples; }
    /** The imported sound files. */
    const ISamplePool& getSamplePool() const { return *samples; }

    /** Forwards to IGestureCollection::addGesture. */
    void addGesture(const std::string& gestureName, int key);
    /** Forwards to IGestureCollection::duplicateGesture. */
    void duplicateGesture(std::size_t index, const std::string& gestureName, int key);
    /** Forwards to IGestureCollection::removeGesture. */
    void removeGesture(std::size_t index);
    /** Forwards to IGestureCollection::getGesture; throws OutOfRangeException past the end. */
    Gesture& getGesture(std::size_t index);
    /** Forwards to IGestureCollection::getGestures. */
    const std::vector<std::unique_ptr<Gesture>>& getGestures() const;
    /** Forwards to IGestureCollection::getCount. */
    std::size_t getGestureCount() const;
    /** Forwards to IGestureCollection::getKeys. */
    std::vector<int> getGestureKeys() const;
    /** Forwards to IGestureCollection::getSelection. */
    IValue<std::optional<std::uint64_t>>& getSelectedIndex();
    /** Forwards to IGestureCollection::addListener. */
    void addGesturesListener(IGestureCollection::Listener* listener);
    /** Forwards to IGestureCollection::removeListener. */
    void removeGesturesListener(IGestureCollection::Listener* listener);

    /** Forwards to ISamplePool::addSample. */
    void addSample(const SampleData& sample);
    /** Forwards to ISamplePool::findSample; null when absent. */
    const SampleData* findSample(const std::string& uuid) const;
    /** Forwards to ISamplePool::getChannelCount; 0 when absent. */
    int getSampleChannelCount(const std::string& uuid) const;

    /** The number of gestures whose sound file is uuid, compared byte for byte. */
    std::size_t countGesturesUsingSample(const std::string& uuid) const;

    /** Empties the gestures and the samples and sets the master gain to 0; name, size,
        acoustics and identifier stay. */
    void reset();

    /** Loads the room that room.json text holds. Text that is blank, not JSON, not a JSON
        object or longer than kMaxRoomFileBytes changes nothing, so a damaged file never empties
        an open room. Otherwise the model becomes that room alone: every value the file lacks
        (or holds in an unusable form) takes its initial value, and the samples and gestures are
        replaced, by an empty list when the file has none. The identifier is not touched.
        Returns what the reader could not take as it was, or nothing when the text changed
        nothing. */
    std::optional<RoomReadRefusals> loadJson(const std::string& text);

    /** The model's current values as a snapshot, every optional present and the gesture list
        present (empty when there are no gestures). */
    RoomData toData() const;

    /** The room.json text of the model's current values. */
    std::string toJson() const;

    /** The room.json text of data, written as this model writes its own; the model is not
        touched. */
    std::string toJsonOf(const RoomData& data) const;

private:
    std::unique_ptr<IJsonConverter> converter;
    std::unique_ptr<IGestureMapper> mapper;
    std::unique_ptr<IGestureCollection> gestures;
    std::unique_ptr<ISamplePool> samples;
    std::unique_ptr<IValue<float>> width;
    std::unique_ptr<IValue<float>> height;
    std::unique_ptr<IValue<float>> depth;
    std::unique_ptr<IValue<float>> masterGain;
    std::unique_ptr<IValue<float>> absorption;
    std::unique_ptr<IValue<float>> hfDamping;
    std::unique_ptr<IValue<float>> scattering;
    std::unique_ptr<IValue<float>> rt60;
    std::unique_ptr<IValue<std::string>> name;
    std::unique_ptr<IValue<std::optional<std::string>>> roomId;
    std::unique_ptr<IValue<std::optional<std::string>>> unreadFileCopy;
};

} // namespace qv::orvela::core

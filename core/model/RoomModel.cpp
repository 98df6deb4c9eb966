/*
 * Holds one room's observable settings, its gestures and its samples, and moves them in and out of
 * JSON text. Loading passes the text through a quick check and the converter, then writes the
 * resulting plain record into the settings, the samples and last the gestures, which the mapper
 * builds. Saving runs the other way: toData takes a snapshot and the converter turns it into text.
 * The gesture and sample methods mostly forward to the two collections, which hold the lists
 * themselves.
 */
#include "core/model/RoomModel.h"

#include "core/factory/IFactory.h"
#include "core/json/JsonConverter.h"
#include "core/json/JsonTextParser.h"
#include "core/model/GestureCollection.h"
#include "core/model/GestureMapper.h"
#include "core/model/SamplePool.h"
#include "core/units/ValueLimits.h"
#include "core/values/Value.h"

namespace qv::orvela::core
{

namespace
{

// Used for width, height and depth alike. Both constructors and loadJson read these constants, so
// a value missing from a file ends up the same as in a new model.
constexpr float kInitialSize = 12.0f;
constexpr float kInitialAbsorption = 0.2f;
constexpr float kInitialHfDamping = 0.4f;
constexpr float kInitialScattering = 0.5f;
constexpr float kInitialRt60 = 1.5f;

// True when the first character after a byte-order mark and any white space opens an object:
// only such a text can be a room file. Blank text (an unreadable or empty file), other
// documents and texts past the size of any room file are not.
bool looksLikeRoomFile(const std::string& text)
{
    // A file larger than any room the editors make is no room of this program: it is not read.
    if (text.size() > kMaxRoomFileBytes)
        return false;
    // A text shorter than the mark compares unequal and is searched from 0, so start never lies
    // past the end of the text.
    const std::size_t start =
        text.compare(0, kUtf8ByteOrderMark.size(), kUtf8ByteOrderMark) == 0 ? kUtf8ByteOrderMark.size() : 0;
    const auto first = text.find_first_not_of(" \t\r\n", start);
    return first != std::string::npos && text[first] == '{';
}

// A value the file lacks takes its initial value, never the one the previous room left: the
// next save would otherwise write the previous room's settings into this room's file.
template <typename T>
void setOrDefault(IValue<T>& value, const std::optional<T>& read, const T& initial)
{
    value.set(read.value_or(initial));
}

} // namespace

// The factory is used only while the members are built; the model keeps no reference to it. The
// serializer is handed on to the converter.
RoomModel::RoomModel(std::unique_ptr<IJsonSerializer> serializer, IFactory& factory)
    : converter(factory.createJsonConverter(std::move(serializer))),
      mapper(factory.createGestureMapper()),
      gestures(factory.createGestureCollection()),
      samples(factory.createSamplePool()),
      width(factory.createFloatValue(kInitialSize)),
      height(factory.createFloatValue(kInitialSize)),
      depth(factory.createFloatValue(kInitialSize)),
      masterGain(factory.createFloatValue(0.0f)),
      absorption(factory.createFloatValue(kInitialAbsorption)),
      hfDamping(factory.createFloatValue(kInitialHfDamping)),
      scattering(factory.createFloatValue(kInitialScattering)),
      rt60(factory.createFloatValue(kInitialRt60)),
      name(factory.createStringValue(std::string())),
      roomId(factory.createOptionalStringValue(std::nullopt)),
      unreadFileCopy(factory.createOptionalStringValue(std::nullopt))
{
}

// Has to start with the same values as the factory constructor. A new member needs an entry in
// both lists, or its pointer stays null and its getter dereferences null.
RoomModel::RoomModel(std::unique_ptr<IJsonSerializer> serializer)
    : converter(std::make_unique<JsonConverter>(std::move(serializer))),
      mapper(std::make_unique<GestureMapper>()),
      gestures(std::make_unique<GestureCollection>()),
      samples(std::make_unique<SamplePool>()),
      width(std::make_unique<Value<float>>(kInitialSize)),
      height(std::make_unique<Value<float>>(kInitialSize)),
      depth(std::make_unique<Value<float>>(kInitialSize)),
      masterGain(std::make_unique<Value<float>>(0.0f)),
      absorption(std::make_unique<Value<float>>(kInitialAbsorption)),
      hfDamping(std::make_unique<Value<float>>(kInitialHfDamping)),
      scattering(std::make_unique<Value<float>>(kInitialScattering)),
      rt60(std::make_unique<Value<float>>(kInitialRt60)),
      name(std::make_unique<Value<std::string>>(std::string())),
      roomId(std::make_unique<Value<std::optional<std::string>>>(std::nullopt)),
      unreadFileCopy(std::make_unique<Value<std::optional<std::string>>>(std::nullopt))
{
}

// Members are destroyed in reverse order of declaration: the single values first, then samples,
// gestures, mapper and converter.
RoomModel::~RoomModel() = default;

void RoomModel::addGesture(const std::string& gestureName, int key)
{
    gestures->addGesture(gestureName, key);
}

void RoomModel::duplicateGesture(std::size_t index, const std::string& gestureName, int key)
{
    gestures->duplicateGesture(index, gestureName, key);
}

void RoomModel::removeGesture(std::size_t index)
{
    gestures->removeGesture(index);
}

Gesture& RoomModel::getGesture(std::size_t index)
{
    return gestures->getGesture(index);
}

const std::vector<std::unique_ptr<Gesture>>& RoomModel::getGestures() const
{
    return gestures->getGestures();
}

std::size_t RoomModel::getGestureCount() const
{
    return gestures->getCount();
}

std::vector<int> RoomModel::getGestureKeys() const
{
    return gestures->getKeys();
}

IValue<std::optional<std::uint64_t>>& RoomModel::getSelectedIndex()
{
    return gestures->getSelection();
}

void RoomModel::addGesturesListener(IGestureCollection::Listener* listener)
{
    gestures->addListener(listener);
}

void RoomModel::removeGesturesListener(IGestureCollection::Listener* listener)
{
    gestures->removeListener(listener);
}

void RoomModel::addSample(const SampleData& sample)
{
    samples->addSample(sample);
}

const SampleData* RoomModel::findSample(const std::string& uuid) const
{
    return samples->findSample(uuid);
}

int RoomModel::getSampleChannelCount(const std::string& uuid) const
{
    return samples->getChannelCount(uuid);
}

std::size_t RoomModel::countGesturesUsingSample(const std::string& uuid) const
{
    // Walks the whole gesture list without asking the sample pool, so a uuid that the pool does
    // not hold can still be counted.
    std::size_t count = 0;
    for (const auto& gesture : gestures->getGestures())
        if (gesture->getSoundfile().get() == uuid)
            ++count;
    return count;
}

void RoomModel::reset()
{
    // Gestures go before samples, so no gesture is still in the list once the pool is emptied.
    gestures->setGestures({});
    samples->setSamples({});
    masterGain->set(0.0f);
}

std::optional<RoomReadRefusals> RoomModel::loadJson(const std::string& text)
{
    if (!looksLikeRoomFile(text))
        return std::nullopt;
    // Nothing in the model has been touched up to this point, which is why both early returns
    // leave the open room as it was.
    const auto data = converter->fromJson(text);
    if (!data)
        return std::nullopt;
    // From here on the model changes, one value at a time: until the calls further down, the new
    // settings stand beside the previous room's samples and gestures. A file without a width, for
    // example, sets it to 12.
    setOrDefault(*name, data->name, std::string());
    setOrDefault(*width, data->width, kInitialSize);
    setOrDefault(*height, data->height, kInitialSize);
    setOrDefault(*depth, data->depth, kInitialSize);
    setOrDefault(*masterGain, data->masterGain, 0.0f);
    setOrDefault(*absorption, data->absorption, kInitialAbsorption);
    setOrDefault(*hfDamping, data->hfDamping, kInitialHfDamping);
    setOrDefault(*scattering, data->scattering, kInitialScattering);
    setOrDefault(*rt60, data->rt60, kInitialRt60);
    // Set before the gestures, so that when the new gesture list is announced, a listener looking
    // up a gesture's sound file already searches this room's samples and not the previous room's.
    samples->setSamples(data->samples);
    // A file without a gesture list is a room without gestures; keeping the previous room's
    // would copy them into this room at its next save.
    std::vector<std::unique_ptr<Gesture>> loaded;
    if (data->gestures)
    {
        loaded.reserve(data->gestures->size());
        for (const GestureData& gesture : *data->gestures)
            loaded.push_back(mapper->fromData(gesture));
    }
    // The finished list is handed over in one call, so listeners hear of a complete room instead
    // of one gesture after another. The vector is moved from and must not be used afterwards.
    gestures->setGestures(std::move(loaded));
    // A present result means that the room was replaced, even when every count in it is zero; only
    // an empty one means that nothing changed.
    return data->refused;
}

RoomData RoomModel::toData() const
{
    RoomData data;
    data.name = name->get();
    data.width = width->get();
    data.height = height->get();
    data.depth = depth->get();
    data.masterGain = masterGain->get();
    data.absorption = absorption->get();
    data.hfDamping = hfDamping->get();
    data.scattering = scattering->get();
    data.rt60 = rt60->get();
    data.samples = samples->getSamples();
    // Creates the list even for a room without gestures. The lines below dereference the optional,
    // so it has to hold a vector first.
    data.gestures.emplace();
    data.gestures->reserve(gestures->getCount());
    // Follows collection order, so loading the snapshot's text builds the gestures in the order
    // they have now.
    for (const auto& gesture : gestures->getGestures())
        data.gestures->push_back(mapper->toData(*gesture));
    return data;
}

std::string RoomModel::toJson() const
{
    // Takes a full snapshot and writes it through toJsonOf, so the model's own text and that of
    // any other record come from the same converter.
    return toJsonOf(toData());
}

std::string RoomModel::toJsonOf(const RoomData& data) const
{
    return converter->toJson(data);
}

} // namespace qv::orvela::core

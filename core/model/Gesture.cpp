#include "core/model/Gesture.h"

#include "core/factory/IFactory.h"
#include "core/model/DefaultNodeLists.h"
#include "core/model/GestureData.h"
#include "core/trajectory/TrajectoryGeometry.h"
#include "core/values/Value.h"

#include <utility>

namespace qv::orvela::core
{

namespace
{

// Builds the gesture's values through the caller's factory.
struct FactoryValueMaker
{
    IFactory& factory;

    auto makeBool(bool v) { return factory.createBoolValue(v); }
    auto makeInt(int v) { return factory.createIntValue(v); }
    auto makeFloat(float v) { return factory.createFloatValue(v); }
    auto makeString(std::string v) { return factory.createStringValue(std::move(v)); }
    auto makeTrajectory(std::vector<TrajectoryNode> v) { return factory.createTrajectoryNodesValue(std::move(v)); }
    auto makeMotion(std::vector<MotionNode> v) { return factory.createMotionNodesValue(std::move(v)); }
    auto makeWidth(std::vector<WidthNode> v) { return factory.createWidthNodesValue(std::move(v)); }
};

// Builds the same values directly, as the factory would: a Value<T> holding the initial value.
struct DirectValueMaker
{
    template <typename T>
    static std::unique_ptr<IValue<T>> make(T v)
    {
        return std::make_unique<Value<T>>(std::move(v));
    }

    auto makeBool(bool v) { return make(v); }
    auto makeInt(int v) { return make(v); }
    auto makeFloat(float v) { return make(v); }
    auto makeString(std::string v) { return make(std::move(v)); }
    auto makeTrajectory(std::vector<TrajectoryNode> v) { return make(std::move(v)); }
    auto makeMotion(std::vector<MotionNode> v) { return make(std::move(v)); }
    auto makeWidth(std::vector<WidthNode> v) { return make(std::move(v)); }
};

// Calls every listener that is registered when the pass starts and still registered when its
// turn comes, so a listener may add or remove listeners (itself included) as it runs. If a
// listener destroys the gesture, the flag on the stack stops the pass.
template <typename Listener>
void callEach(const std::set<Listener*>& registered, const std::vector<Listener*>& snapshot,
              void (Listener::*callback)(), const bool& destroyed)
{
    for (Listener* listener : snapshot)
    {
        if (registered.count(listener) == 0)
            continue;
        (listener->*callback)();
        if (destroyed)
            return;
    }
}

} // namespace

Gesture::Gesture(const std::string& initialName, int initialKey, IFactory& factory)
{
    FactoryValueMaker make{factory};
    buildValues(make, initialName, initialKey);
}

Gesture::Gesture(const std::string& initialName, int initialKey)
{
    DirectValueMaker make;
    buildValues(make, initialName, initialKey);
}

Gesture::~Gesture()
{
    if (destroyedFlag != nullptr)
        *destroyedFlag = true;
    trajectory->removeListener(&trajectoryRebuilder);
}

// Builds in declaration order; if a step throws, the members already built are released in
// reverse order as the constructor unwinds. The rebuilder is registered last so that it is the
// first listener of the trajectory.
template <typename ValueMaker>
void Gesture::buildValues(ValueMaker& make, const std::string& initialName, int initialKey)
{
    name = make.makeString(initialName);
    key = make.makeInt(initialKey);
    mix = {make.makeFloat(0.0f), make.makeFloat(0.0f), make.makeFloat(0.0f), make.makeFloat(0.0f),
           make.makeFloat(0.0f)};
    trajectory = make.makeTrajectory(makeDefaultTrajectory());
    path = buildTrajectoryPath(makeDefaultTrajectory());
    motion = make.makeMotion(makeDefaultMotion());
    stereoWidth = make.makeWidth(makeDefaultStereoWidth());
    soundfile = make.makeString(std::string());
    colour = make.makeString(kDefaultGestureColour);
    trim = {make.makeFloat(0.0f), make.makeFloat(1.0f), make.makeFloat(0.0f), make.makeFloat(0.0f)};
    renderOptions = {make.makeBool(true),  make.makeBool(true),  make.makeBool(true),
                     make.makeBool(false), make.makeBool(false), make.makeFloat(100.0f)};
    dryDuration = make.makeFloat(0.0f);
    trajectory->addListener(&trajectoryRebuilder);
}

void Gesture::TrajectoryRebuilder::valueChanged(std::vector<TrajectoryNode> nodes)
{
    owner->path = buildTrajectoryPath(nodes);
}

void Gesture::setDryClip(std::shared_ptr<const AudioClip> clip)
{
    dryClip = std::move(clip);
    dryDuration->set(dryClip != nullptr ? static_cast<float>(dryClip->getDuration()) : 0.0f);
    notify(&Listener::dryClipChanged);
}

void Gesture::setRenderedClip(std::shared_ptr<const AudioClip> clip)
{
    renderedClip = std::move(clip);
    notify(&Listener::renderedClipChanged);
}

void Gesture::addListener(Listener* listener)
{
    if (listener != nullptr)
        listeners.insert(listener);
}

void Gesture::removeListener(Listener* listener)
{
    listeners.erase(listener);
}

// A notification may run inside another (a listener setting a clip again); each pass keeps its
// own flag and hands a destruction on to the pass around it.
void Gesture::notify(void (Listener::*callback)())
{
    const std::vector<Listener*> snapshot(listeners.begin(), listeners.end());
    bool* const outerFlag = destroyedFlag;
    bool destroyed = false;
    destroyedFlag = &destroyed;
    const auto restore = [&]
    {
        if (!destroyed)
            destroyedFlag = outerFlag;
        else if (outerFlag != nullptr)
            *outerFlag = true;
    };
    try
    {
        callEach(listeners, snapshot, callback, destroyed);
    }
    catch (...)
    {
        restore();
        throw;
    }
    restore();
}

} // namespace qv::orvela::core

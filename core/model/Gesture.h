#pragma once

#include "core/model/AudioClip.h"
#include "core/model/GestureMix.h"
#include "core/model/GestureRenderOptions.h"
#include "core/model/GestureTrim.h"
#include "core/model/MotionNode.h"
#include "core/model/TrajectoryNode.h"
#include "core/model/WidthNode.h"
#include "core/trajectory/TrajectoryPath.h"
#include "core/values/IValue.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qv::orvela::core
{

class IFactory;

/** One sound of a room moved along a drawn path: name, MIDI key, mixer strip, trajectory,
    motion and stereo-width curves, sound file, colour, trim and render options, each an
    observable value, plus the dry clip (the trimmed sound) and the rendered binaural clip.
    The gesture keeps its sampled trajectory up to date before any other listener of the
    trajectory hears of a change. It is owned by the room's gesture collection and is neither
    copied nor moved; GestureData is its plain copy. Message thread only. */
class Gesture
{
public:
    /** Told when one of the gesture's clips has been replaced. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** The dry clip was set (possibly to the same clip, or to none). */
        virtual void dryClipChanged() = 0;
        /** The rendered clip was set (possibly to the same clip, or to none). */
        virtual void renderedClipChanged() = 0;
    };

    /** A gesture with every value built through the factory and set to its initial value:
        the default trajectory, motion and stereo width, no sound, the neutral colour
        "ff9e9e9e", the whole file untrimmed, direct sound and orders 1 and 2 on, full Doppler. */
    Gesture(const std::string& name, int key, IFactory& factory);

    /** The same gesture, its values made without a caller's factory. */
    Gesture(const std::string& name, int key);

    /** Unregisters from the trajectory, then releases the values and the clips. */
    ~Gesture();

    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;
    Gesture(Gesture&&) = delete;
    Gesture& operator=(Gesture&&) = delete;

    /** Display name, UTF-8. */
    IValue<std::string>& getName() { return *name; }
    /** Display name, UTF-8. */
    const IValue<std::string>& getName() const { return *name; }
    /** MIDI key 0..127 that plays the gesture. */
    IValue<int>& getKey() { return *key; }
    /** MIDI key 0..127 that plays the gesture. */
    const IValue<int>& getKey() const { return *key; }
    /** The mixer strip. */
    GestureMix& getMix() { return mix; }
    /** The mixer strip. */
    const GestureMix& getMix() const { return mix; }
    /** The drawn path's nodes, room-normalised. */
    IValue<std::vector<TrajectoryNode>>& getTrajectory() { return *trajectory; }
    /** The drawn path's nodes, room-normalised. */
    const IValue<std::vector<TrajectoryNode>>& getTrajectory() const { return *trajectory; }
    /** The trajectory sampled with its arc lengths, always matching the current nodes. */
    const TrajectoryPath& getTrajectoryPath() const { return path; }
    /** The motion curve: playback time to path fraction. */
    IValue<std::vector<MotionNode>>& getMotion() { return *motion; }
    /** The motion curve: playback time to path fraction. */
    const IValue<std::vector<MotionNode>>& getMotion() const { return *motion; }
    /** The stereo-width curve: playback time to degrees. */
    IValue<std::vector<WidthNode>>& getStereoWidth() { return *stereoWidth; }
    /** The stereo-width curve: playback time to degrees. */
    const IValue<std::vector<WidthNode>>& getStereoWidth() const { return *stereoWidth; }
    /** The sample's file name in the room's samples folder; empty for no sound. */
    IValue<std::string>& getSoundfile() { return *soundfile; }
    /** The sample's file name in the room's samples folder; empty for no sound. */
    const IValue<std::string>& getSoundfile() const { return *soundfile; }
    /** Eight hexadecimal digits, alpha then red, green, blue. */
    IValue<std::string>& getColour() { return *colour; }
    /** Eight hexadecimal digits, alpha then red, green, blue. */
    const IValue<std::string>& getColour() const { return *colour; }
    /** Trim points and fades. */
    GestureTrim& getTrim() { return trim; }
    /** Trim points and fades. */
    const GestureTrim& getTrim() const { return trim; }
    /** What the binaural render contains. */
    GestureRenderOptions& getRenderOptions() { return renderOptions; }
    /** What the binaural render contains. */
    const GestureRenderOptions& getRenderOptions() const { return renderOptions; }
    /** Length of the dry clip in seconds; 0 without one. Follows setDryClip. */
    IValue<float>& getDryDuration() { return *dryDuration; }
    /** Length of the dry clip in seconds; 0 without one. Follows setDryClip. */
    const IValue<float>& getDryDuration() const { return *dryDuration; }
    /** The trimmed sound with its fades, or null. */
    const std::shared_ptr<const AudioClip>& getDryClip() const { return dryClip; }
    /** The binaural render, or null. */
    const std::shared_ptr<const AudioClip>& getRenderedClip() const { return renderedClip; }

    /** Replaces the dry clip (releasing the previous one), sets the dry duration to its length
        (0 for null), then calls dryClipChanged on every listener, even for the same clip. */
    void setDryClip(std::shared_ptr<const AudioClip> clip);

    /** Replaces the rendered clip, then calls renderedClipChanged on every listener, even for
        the same clip. */
    void setRenderedClip(std::shared_ptr<const AudioClip> clip);

    /** Registers a listener, called in ascending pointer order; null and repeats are ignored. */
    void addListener(Listener* listener);

    /** Unregisters a listener; one that is not registered is ignored. A listener removed while
        the gesture is notifying is not called again. */
    void removeListener(Listener* listener);

private:
    // Rebuilds the owner's path cache; registered first on the trajectory so that every later
    // listener already sees the new path.
    class TrajectoryRebuilder : public IValue<std::vector<TrajectoryNode>>::Listener
    {
    public:
        explicit TrajectoryRebuilder(Gesture* owner) : owner(owner) {}
        void valueChanged(std::vector<TrajectoryNode> nodes) override;

    private:
        Gesture* owner;
    };

    template <typename ValueMaker>
    void buildValues(ValueMaker& make, const std::string& initialName, int initialKey);

    void notify(void (Listener::*callback)());

    std::unique_ptr<IValue<std::string>> name;
    std::unique_ptr<IValue<int>> key;
    GestureMix mix;
    std::unique_ptr<IValue<std::vector<TrajectoryNode>>> trajectory;
    TrajectoryPath path;
    TrajectoryRebuilder trajectoryRebuilder{this};
    std::unique_ptr<IValue<std::vector<MotionNode>>> motion;
    std::unique_ptr<IValue<std::vector<WidthNode>>> stereoWidth;
    std::unique_ptr<IValue<std::string>> soundfile;
    std::unique_ptr<IValue<std::string>> colour;
    GestureTrim trim;
    GestureRenderOptions renderOptions;
    std::unique_ptr<IValue<float>> dryDuration;
    std::shared_ptr<const AudioClip> dryClip;
    std::shared_ptr<const AudioClip> renderedClip;
    std::set<Listener*> listeners;
    bool* destroyedFlag = nullptr;
};

} // namespace qv::orvela::core

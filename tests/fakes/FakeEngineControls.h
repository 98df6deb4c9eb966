#pragma once

#include "core/ports/IGain.h"
#include "core/ports/IOutputMute.h"
#include "core/ports/IReverbAcoustics.h"
#include "core/ports/IReverbDimensions.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qv::orvela::testing
{

/** The engine's room-wide controls (reverb size and acoustics, master gain, output mute) behind
    one command ring that the test can fill: while refusals are left, every post is dropped, as
    when the engine's ring is full. Records every post and keeps the state the engine would have
    from the posts it took. */
class FakeEngineControls : public core::IReverbDimensions,
                           public core::IReverbAcoustics,
                           public core::IGain,
                           public core::IOutputMute
{
public:
    bool setWidth(float widthMetres) override { return post("width", widthMetres, width); }
    bool setHeight(float heightMetres) override { return post("height", heightMetres, height); }
    bool setDepth(float depthMetres) override { return post("depth", depthMetres, depth); }
    bool setAbsorption(float value) override { return post("absorption", value, absorption); }
    bool setHfDamping(float value) override { return post("hfDamping", value, hfDamping); }
    bool setScattering(float value) override { return post("scattering", value, scattering); }
    bool setRt60(float rt60Seconds) override { return post("rt60", rt60Seconds, rt60); }
    bool setGain(float factor) override { return post("gain", factor, gain); }
    bool setMuted(bool isMuted) override
    {
        float state = muted ? 1.0f : 0.0f;
        const bool taken = post("muted", isMuted ? 1.0f : 0.0f, state);
        muted = state != 0.0f;
        return taken;
    }

    /** Drops the next count posts, whatever they are. */
    void refuseNext(int count) { refusalsLeft = count; }

    /** Every post taken, as "<setting> <value>", in order. */
    std::vector<std::string> taken;
    /** Number of posts, dropped ones included. */
    int postCount = 0;

    // What the engine holds after the posts it took; -1 until a first post was taken.
    float width = -1.0f, height = -1.0f, depth = -1.0f;
    float absorption = -1.0f, hfDamping = -1.0f, scattering = -1.0f, rt60 = -1.0f;
    float gain = -1.0f;
    bool muted = false;

private:
    bool post(const char* setting, float value, float& state)
    {
        ++postCount;
        if (refusalsLeft > 0)
        {
            --refusalsLeft;
            return false;
        }
        state = value;
        char text[64];
        std::snprintf(text, sizeof(text), "%s %g", setting, static_cast<double>(value));
        taken.emplace_back(text);
        return true;
    }

    int refusalsLeft = 0;
};

} // namespace qv::orvela::testing

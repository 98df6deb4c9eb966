#pragma once

namespace qv::orvela::core
{

/** The wall acoustics and decay of the live reverb. Each setter only posts a command to the
    engine and returns false when the engine dropped it (its command ring was full), so the
    caller must post it again. Message thread. */
class IReverbAcoustics
{
public:
    virtual ~IReverbAcoustics() = default;

    /** Sets the walls' absorption, 0..1; false when the change was dropped. */
    [[nodiscard]] virtual bool setAbsorption(float absorption) = 0;
    /** Sets the walls' high-frequency damping, 0..1; false when the change was dropped. */
    [[nodiscard]] virtual bool setHfDamping(float hfDamping) = 0;
    /** Sets the walls' scattering, 0..1; false when the change was dropped. */
    [[nodiscard]] virtual bool setScattering(float scattering) = 0;
    /** Sets the reverberation time in seconds; false when the change was dropped. */
    [[nodiscard]] virtual bool setRt60(float rt60Seconds) = 0;
};

} // namespace qv::orvela::core

#pragma once

namespace qv::orvela::core
{

/** The size of the live reverb's room. Each setter only posts a command to the engine and
    returns false when the engine dropped it (its command ring was full), so the caller must post
    it again. Message thread. */
class IReverbDimensions
{
public:
    virtual ~IReverbDimensions() = default;

    /** Sets the room's width in metres; false when the change was dropped. */
    [[nodiscard]] virtual bool setWidth(float widthMetres) = 0;
    /** Sets the room's height in metres; false when the change was dropped. */
    [[nodiscard]] virtual bool setHeight(float heightMetres) = 0;
    /** Sets the room's depth in metres; false when the change was dropped. */
    [[nodiscard]] virtual bool setDepth(float depthMetres) = 0;
};

} // namespace qv::orvela::core

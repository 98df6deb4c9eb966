#pragma once

namespace qv::orvela::core
{

/** A push or toggle button as presenters see it. Its setters never notify; only the user's
    click reaches the listeners. Message thread only. */
class IButton
{
public:
    /** Hears the user's clicks. Not owned by the button: it removes itself before it dies. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The user clicked the button (once per click). */
        virtual void buttonClicked() = 0;
    };

    virtual ~IButton() = default;

    /** Enables or disables the button; never notifies. */
    virtual void setEnabled(bool enabled) = 0;
    /** Shows the toggle state; never notifies, and a click never changes it by itself. */
    virtual void setToggled(bool on) = 0;
    /** Adds a listener; null and a listener already present are ignored. */
    virtual void addListener(Listener* listener) = 0;
    /** Removes a listener; one that is not present is ignored. */
    virtual void removeListener(Listener* listener) = 0;
};

} // namespace qv::orvela::core

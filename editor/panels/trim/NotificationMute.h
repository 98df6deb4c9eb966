#pragma once

namespace qv::orvela
{
/** Raises an adapter's muting flag for one scope and puts back what it was, so that a widget's
    own callbacks, fired by a setter the adapter calls, do not come back to the adapter's
    listeners; a nested setter leaves the flag raised. Message thread only. */
class NotificationMute
{
public:
    /** Raises flag until the end of the scope. */
    explicit NotificationMute(bool& flagToRaise) noexcept : flag(flagToRaise), before(flagToRaise) { flag = true; }
    /** Restores the flag. */
    ~NotificationMute() { flag = before; }

    NotificationMute(const NotificationMute&) = delete;
    NotificationMute& operator=(const NotificationMute&) = delete;

private:
    bool& flag;
    bool before;
};
} // namespace qv::orvela

#pragma once

#include <utility>

namespace qv::orvela
{
/** Calls a copy of callback with args, and nothing while it is empty. For calls that may rebind
    or destroy the very callback being called (a list refresh binds a card's callbacks afresh and
    deletes cards whose rows went away): the copy keeps the running closure, and whatever it
    captured, alive until it returns. Arguments must not refer into the callback's owner. */
template <typename Callback, typename... Args>
void callCopyOf(const Callback& callback, Args&&... args)
{
    if (!callback)
        return;
    const Callback running = callback;
    running(std::forward<Args>(args)...);
}
} // namespace qv::orvela

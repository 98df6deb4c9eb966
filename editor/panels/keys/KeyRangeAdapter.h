#pragma once

#include "core/views/IKeyRange.h"
#include "editor/shell/adapters/AdapterListenerSet.h"
#include "uicore/keyboard/KeyboardView.h"

#include <juce_events/juce_events.h>

namespace qv::orvela
{
/** IKeyRange over the on-screen keyboard view: the window of 48 keys it shows. A move made here
    happens at once, but listeners hear of it (and of moves made any other way) only when the
    view's change message arrives on a later pass of the message loop. The view must outlive the
    adapter. Message thread only. */
class KeyRangeAdapter : public core::IKeyRange, private juce::ChangeListener
{
public:
    /** Registers as the view's change listener. */
    explicit KeyRangeAdapter(uicore::KeyboardView& view);
    /** Unregisters from the view; a change message still on its way reaches nobody. */
    ~KeyRangeAdapter() override;

    KeyRangeAdapter(const KeyRangeAdapter&) = delete;
    KeyRangeAdapter& operator=(const KeyRangeAdapter&) = delete;

    core::KeyRange getRange() const override;
    void setLowestKey(int key) override;
    void addListener(core::IKeyRange::Listener* listener) override;
    void removeListener(core::IKeyRange::Listener* listener) override;

private:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    uicore::KeyboardView* view;
    AdapterListenerSet<core::IKeyRange::Listener> listeners;
};
} // namespace qv::orvela

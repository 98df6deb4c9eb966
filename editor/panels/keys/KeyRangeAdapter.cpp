/*
 * Presents the keyboard view's visible keys as a range and turns the view's change messages into
 * range notifications. The range is read from the view on each request, so there is no copy here
 * to fall out of date.
 */
#include "editor/panels/keys/KeyRangeAdapter.h"

namespace qv::orvela
{
KeyRangeAdapter::KeyRangeAdapter(uicore::KeyboardView& keyboardView) : view(&keyboardView)
{
    view->addChangeListener(this);
}

KeyRangeAdapter::~KeyRangeAdapter()
{
    view->removeChangeListener(this);
}

core::KeyRange KeyRangeAdapter::getRange() const
{
    return {view->getFirstVisibleKey(), view->getLastVisibleKey()};
}

// Tells no listener directly; they are notified from changeListenerCallback.
void KeyRangeAdapter::setLowestKey(int key)
{
    view->setFirstVisibleKey(key);
}

void KeyRangeAdapter::addListener(core::IKeyRange::Listener* listener)
{
    listeners.add(listener);
}

void KeyRangeAdapter::removeListener(core::IKeyRange::Listener* listener)
{
    listeners.remove(listener);
}

void KeyRangeAdapter::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source != view)
        return;
    // Read once: every listener hears the same window, whatever the others do with it.
    const core::KeyRange range = getRange();
    listeners.notify([range](core::IKeyRange::Listener& l) { l.keyRangeChanged(range); });
}
} // namespace qv::orvela

/*
 * Passes a key's playing state straight on to the on-screen keyboard and remembers nothing itself.
 */
#include "editor/panels/keys/KeyPlaybackIndicatorAdapter.h"

namespace qv::orvela
{
KeyPlaybackIndicatorAdapter::KeyPlaybackIndicatorAdapter(uicore::Keyboard& keys) : keyboard(&keys) {}

void KeyPlaybackIndicatorAdapter::setKeyPlaying(int key, bool playing)
{
    keyboard->setKeyPlaying(key, playing);
}
} // namespace qv::orvela

#pragma once

#include "core/views/IKeyPlaybackIndicator.h"
#include "uicore/keyboard/Keyboard.h"

namespace qv::orvela
{
/** IKeyPlaybackIndicator over the on-screen keyboard: a sounding key is drawn in the keyboard's
    playing colour. The keyboard must outlive the adapter. Message thread only. */
class KeyPlaybackIndicatorAdapter : public core::IKeyPlaybackIndicator
{
public:
    /** Wraps the keyboard; registers nothing. */
    explicit KeyPlaybackIndicatorAdapter(uicore::Keyboard& keyboard);

    /** Marks or unmarks the key; the keyboard repaints only when that changes anything. */
    void setKeyPlaying(int key, bool playing) override;

private:
    uicore::Keyboard* keyboard;
};
} // namespace qv::orvela

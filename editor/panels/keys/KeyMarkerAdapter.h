#pragma once

#include "core/views/IKeyMarker.h"
#include "uicore/keyboard/Keyboard.h"

#include <vector>

namespace qv::orvela
{
/** IKeyMarker over the on-screen keyboard: every mark puts a dot in the gesture's colour on its
    key, and the selected gesture's key is tinted blue as well. Each call replaces the whole
    picture. The keyboard must outlive the adapter. Message thread only. */
class KeyMarkerAdapter : public core::IKeyMarker
{
public:
    /** The tint of the selected gesture's key. */
    static constexpr juce::uint32 selectedTint = 0x6B7EC8FF;

    /** Wraps the keyboard; registers nothing. */
    explicit KeyMarkerAdapter(uicore::Keyboard& keyboard);

    /** Clears every dot and tint, then draws the marks in list order: a later mark on the same
        key wins the dot; a tint from an earlier selected mark stays. The colour text is read as
        hexadecimal ARGB (other characters skipped, the last eight digits counting); the dot is
        drawn opaque whatever its alpha. */
    void setMarks(const std::vector<core::KeyMark>& marks) override;

private:
    uicore::Keyboard* keyboard;
};
} // namespace qv::orvela

// Any bytes as the state a VST3 host hands back: split by the wrapper's trailer reader (the
// patched framework code the plug-in is built with), the private tree read for its bypass flag,
// then the plug-in's own part read for a room identifier. Nothing may read outside the bytes,
// and only a valid identifier may come out.
// The wrapper's header is not self-contained: the framework's core comes first.
#include <juce_core/juce_core.h>

#include <juce_audio_plugin_client/VST3/juce_VST3_SavedState.h>

#include "core/rooms/loading/SavedRoomState.h"
#include "core/rooms/names/RoomPathNames.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = juce::vst3_saved_state::split(data, size);
    if (parts.pluginBytes > size)
        __builtin_trap();
    if (parts.privateBytes > 0)
    {
        const auto* begin = reinterpret_cast<const char*>(data);
        if (parts.privateData < begin + parts.pluginBytes || parts.privateData + parts.privateBytes > begin + size)
            __builtin_trap();
        bool bypassed = false;
        juce::vst3_saved_state::readBypassFlag(parts.privateData, parts.privateBytes, bypassed);
    }
    if (const auto roomId = qv::orvela::core::readSavedRoomId(data, parts.pluginBytes))
        if (!qv::orvela::core::isValidRoomId(*roomId))
            __builtin_trap();
    return 0;
}

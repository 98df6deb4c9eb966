// Any bytes as room.json text: the reader must never fail on memory, and what it reads, the
// writer must write as text that reads back to the same tree.
#include "core/json/JsonTextParser.h"
#include "core/json/JsonTextWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qv::orvela::core;
    const auto tree = parseJsonText(std::string(reinterpret_cast<const char*>(data), size));
    // A blank text reads as an empty text value, which is no document to write.
    if (!tree || (asJsonObject(&*tree) == nullptr && asJsonArray(&*tree) == nullptr))
        return 0;
    // The first writing turns what text cannot hold (an overflowed number) into null; from
    // then on writing and reading again must change nothing.
    const auto once = parseJsonText(writeJsonText(*tree));
    if (!once)
        __builtin_trap();
    const std::string written = writeJsonText(*once);
    const auto twice = parseJsonText(written);
    if (!twice || writeJsonText(*twice) != written)
        __builtin_trap();
    return 0;
}

/*
 * Pins down which strings pass as room ids, plain file names, cache file names and sample file
 * names. Each test pairs accepted strings with near misses that mostly break one rule, such as
 * length, a separator, letter case or the extension. The sample form builds on the id form, so a
 * name whose id part is refused as a room id is refused as a sample too.
 */
#include "core/rooms/names/RoomPathNames.h"
#include "core/rooms/names/Uuid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv::orvela::core;

TEST(RoomPathNames, AcceptsOnlyCanonicalVersion4Identifiers)
{
    // Identifiers are random, so many draws are tried: a check that wrongly refused some digits
    // could pass on a single one.
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(isValidRoomId(makeUuid()));
    // Upper-case hexadecimal digits are accepted in an id, unlike in a cache file name.
    EXPECT_TRUE(isValidRoomId("3F1C9A2E-7B40-4D0E-9A6F-5C2B8E1D0A47"));

    // Several entries keep the full 36 characters and differ in one place, so a length check alone
    // would let them through.
    const char* refused[] = {
        "",
        ".",
        "..",
        "../3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a4",
        "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a4",   // 35 characters
        "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a477", // 37 characters
        "3f1c9a2e-7b40-3d0e-9a6f-5c2b8e1d0a47",  // version 3
        "3f1c9a2e-7b40-4d0e-7a6f-5c2b8e1d0a47",  // wrong variant
        "3f1c9a2e07b40-4d0e-9a6f-5c2b8e1d0a47",  // hyphen missing
        "3f1c9a2g-7b40-4d0e-9a6f-5c2b8e1d0a47",  // not hexadecimal
        "3f1c9a2e/7b40-4d0e-9a6f-5c2b8e1d0a47",
        "/tmp/x-7b40-4d0e-9a6f-5c2b8e1d0a47aaa",
    };
    for (const char* id : refused)
        EXPECT_FALSE(isValidRoomId(id)) << id;
    // The explicit length keeps the trailing NUL as the 36th character. Without it the string
    // would end at 35 characters and test nothing but the length.
    EXPECT_FALSE(isValidRoomId(std::string("3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a4\0", 36)));
}

TEST(RoomPathNames, AcceptsOnlySinglePlainFileNames)
{
    // Two dots are refused as a whole name but allowed inside one, as in a..b.wav, and bytes above
    // ASCII are allowed as well.
    for (const char* name : {"room.json", ".hidden", "bee sound (2).wav", "a..b.wav", "caf\xC3\xA9.aif", "x"})
        EXPECT_TRUE(isPlainFileName(name)) << name;
    // The count of 3 keeps the NUL inside the name; without it the string would be just "a", a
    // plain name.
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("../room.json"), std::string("samples/a.wav"),
          std::string("..\\a.wav"), std::string("/etc/passwd"), std::string("C:a.wav"), std::string("a\nb.wav"),
          std::string("a\0b", 3), std::string(256, 'a')})
        EXPECT_FALSE(isPlainFileName(name)) << name;
    // With 256 characters refused above, this sets the limit at exactly 255.
    EXPECT_TRUE(isPlainFileName(std::string(255, 'a')));
}

TEST(RoomPathNames, KnowsTheProgramsOwnCacheAndSampleNameForms)
{
    // The form is sixteen lower-case hexadecimal digits followed by .wav, with nothing before or
    // after.
    EXPECT_TRUE(isCacheFileName("0123456789abcdef.wav"));
    EXPECT_TRUE(isCacheFileName("ffffffffffffffff.wav"));
    for (const std::string& name :
         {std::string(), std::string("notes.txt"), std::string("my take.wav"), std::string("0123456789ABCDEF.wav"),
          std::string("0123456789abcde.wav"), std::string("0123456789abcdef0.wav"), std::string("0123456789abcdeg.wav"),
          std::string("0123456789abcdef.WAV"), std::string("0123456789abcdef.wav.bak"),
          std::string(".0123456789abcdef.wav"), std::string("0123456789abcdef.aif")})
        EXPECT_FALSE(isCacheFileName(name)) << name;

    const std::string id = "3f1c9a2e-7b40-4d0e-9a6f-5c2b8e1d0a47";
    for (const std::string& name : {id + ".wav", id + ".WAV", id + ".aif", id + ".aiff", makeUuid() + ".wav"})
        EXPECT_TRUE(isSampleFileName(name)) << name;
    // A sample needs a valid id, a dot and a short extension of any letter case. Four letters pass
    // above, while ten letters, a slash or a second dot do not. The last entry is a valid cache
    // name, so the two forms stay apart.
    const std::vector<std::string> notSamples = {id,
                                                 id + ".",
                                                 id + "wav",
                                                 id + ".w/v",
                                                 id + ".toolongext",
                                                 id + ".wav.bak",
                                                 "3f1c9a2e-7b40-3d0e-9a6f-5c2b8e1d0a47.wav",
                                                 "take 1.wav",
                                                 "room.json",
                                                 "0123456789abcdef.wav"};
    for (const std::string& name : notSamples)
        EXPECT_FALSE(isSampleFileName(name)) << name;
}

// Writes the five demo sounds as 16-bit PCM WAV files at 48 kHz into the folder given as the
// first argument. The resources build runs it and compiles the files in.
#include "DemoSounds.h"
#include "WavFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct DemoSound
{
    const char* fileName;
    std::vector<demo_sounds::Channel> (*make)();
};

constexpr DemoSound demoSounds[]{
    {"bee.wav", demo_sounds::makeBee},
    {"bouncing-ball.wav", demo_sounds::makeBouncingBall},
    {"helicopter.wav", demo_sounds::makeHelicopter},
    {"ocean-waves.wav", demo_sounds::makeOceanWaves},
    {"wind-chimes.wav", demo_sounds::makeWindChimes},
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const auto& sound : demoSounds)
    {
        const std::string path = folder + "/" + sound.fileName;
        if (!demo_sounds::writeWav16(path, sound.make()))
        {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

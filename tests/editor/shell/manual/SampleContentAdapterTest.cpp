/*
 * Tests the unpacking of the demo sounds: extractSample() takes a file name, writes the matching
 * compiled-in sound into a samples folder below the private folder, and returns its path, sample
 * rate and channel count. Failures of any tested kind, from an unknown name to a blocked or failed
 * write, give an empty path and zero channels. The tests compare the written bytes with the
 * resource and look for leftovers in the folder. As with the manual, the environment must redirect
 * TMPDIR before a sound is extracted, and the last test checks that both features end up in the
 * same private folder.
 */
#include "editor/shell/manual/SampleContentAdapter.h"

#include "PrivateFolderTestSupport.h"
#include "editor/shell/manual/ManualAdapter.h"
#include "editor/shell/manual/PrivateTempFolder.h"
#include "uicore/theme/CompiledResources.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace
{
using qv::orvela::ManualAdapter;
using qv::orvela::PrivateTempFolder;
using qv::orvela::SampleContentAdapter;
using qv::orvela::test::entriesOf;
using qv::orvela::test::makeFolder;
using qv::orvela::test::modeOf;
using qv::orvela::test::plantLink;
using qv::orvela::test::PrivateFolderEnvironment;
using qv::orvela::test::RecordingPageLauncher;

// A resource that is not compiled in gives an empty block, which would also equal an unreadable
// file.
juce::MemoryBlock sampleResource(const char* resourceName)
{
    int size = 0;
    const char* data = qv::uicore::getSampleResource(resourceName, size);
    return data != nullptr ? juce::MemoryBlock(data, static_cast<std::size_t>(size)) : juce::MemoryBlock();
}

juce::MemoryBlock fileBytesOf(const juce::File& file)
{
    juce::MemoryBlock content;
    file.loadFileAsData(content);
    return content;
}

class SampleContentAdapterTest : public ::testing::Test
{
protected:
    juce::File samplesFolder() const { return environment.getFallback().getChildFile("Orvela Samples"); }

    // Declared before the adapter, so TMPDIR is redirected before the adapter is built and
    // restored only after it is destroyed.
    PrivateFolderEnvironment environment;
    SampleContentAdapter samples;
};

TEST_F(SampleContentAdapterTest, WritesEachDemoSoundUnderItsOwnNameAndDescribesIt)
{
    struct Case
    {
        const char* fileName;
        // The resource name is not the file name: bouncing-ball.wav loses its hyphen and its dot
        // becomes an underscore, giving bouncingball_wav.
        const char* resourceName;
        int channels;
    };
    const Case cases[] = {
        {"bee.wav", "bee_wav", 1},
        {"bouncing-ball.wav", "bouncingball_wav", 1},
        {"helicopter.wav", "helicopter_wav", 1},
        {"ocean-waves.wav", "oceanwaves_wav", 2},
        {"wind-chimes.wav", "windchimes_wav", 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fileName);
        const auto result = samples.extractSample(c.fileName);

        const auto expectedFile = samplesFolder().getChildFile(c.fileName);
        EXPECT_EQ(result.path, expectedFile.getFullPathName().toStdString());
        // An exact comparison is fine here, because 48000 has an exact float representation.
        EXPECT_EQ(result.sampleRate, 48000.0f);
        EXPECT_EQ(result.numChannels, c.channels);
        const auto expected = sampleResource(c.resourceName);
        ASSERT_GT(expected.getSize(), 0u);
        EXPECT_EQ(fileBytesOf(expectedFile), expected);
    }
    EXPECT_EQ(modeOf(samplesFolder()), 0700);
    // Checked after the loop, so it also shows that extracting one sound leaves the earlier ones
    // in place.
    EXPECT_EQ(entriesOf(samplesFolder()), (std::vector<juce::String>{"bee.wav", "bouncing-ball.wav", "helicopter.wav",
                                                                     "ocean-waves.wav", "wind-chimes.wav"}))
        << "nothing else, and no temporary file left behind";
}

TEST_F(SampleContentAdapterTest, OnlyTheExactFileNamesAreKnown)
{
    // Near misses of a known name: other case, no extension, the resource name, stray spaces,
    // another extension and path parts. None may be corrected into a match.
    for (const char* name : {"Bee.wav", "BEE.WAV", "bee", "bee_wav", "bee.wav ", " bee.wav", "bee.aiff", "",
                             "../bee.wav", "Orvela Samples/bee.wav", "index.html"})
    {
        const auto result = samples.extractSample(name);
        EXPECT_EQ(result.path, "") << name;
        EXPECT_EQ(result.sampleRate, 0.0f) << name;
        EXPECT_EQ(result.numChannels, 0) << name;
    }
    // The length of 9 counts the 7 characters of bee.wav, the NUL and the x. Read as a C string
    // the name would end at the NUL and match bee.wav.
    EXPECT_EQ(samples.extractSample(std::string("bee.wav\0x", 9)).path, "") << "an embedded NUL";
    // Looks in the temporary folder itself, so not even the private folder may have been created
    // by the calls above.
    EXPECT_TRUE(entriesOf(environment.getTemp()).empty()) << "an unknown name writes nothing at all";
}

TEST_F(SampleContentAdapterTest, EveryCallWritesTheFileAnew)
{
    const auto first = samples.extractSample("helicopter.wav");
    const juce::File file(first.path);
    // Stands for a copy changed between two calls; the second call must not reuse it just because
    // it exists.
    file.replaceWithText("damaged");

    const auto second = samples.extractSample("helicopter.wav");

    EXPECT_EQ(second.path, first.path);
    EXPECT_EQ(second.numChannels, 1);
    EXPECT_EQ(fileBytesOf(file), sampleResource("helicopter_wav"));
}

TEST_F(SampleContentAdapterTest, AFailedWriteGivesTheEmptyResult)
{
    makeFolder(environment.getFallback(), 0700);
    makeFolder(samplesFolder(), 0700);
    // A folder that is not empty occupies the file's place, so the sound cannot be moved there.
    const auto blocker = samplesFolder().getChildFile("ocean-waves.wav");
    makeFolder(blocker, 0700);
    blocker.getChildFile("inside").replaceWithText("x");

    const auto result = samples.extractSample("ocean-waves.wav");

    EXPECT_EQ(result.path, "");
    EXPECT_EQ(result.numChannels, 0);
    EXPECT_TRUE(blocker.isDirectory());
}

// A good copy is on disk throughout, yet the result must be empty because this call wrote nothing.
// The old copy has to survive each failed step, with nothing left beside it.
TEST_F(SampleContentAdapterTest, AFailedRewriteGivesTheEmptyResultEvenWithAnEarlierCopy)
{
    using Step = qv::orvela::AtomicFileWriter::Step;
    ASSERT_NE(samples.extractSample("bee.wav").path, "");

    for (const auto failing : {Step::Open, Step::Write, Step::Flush, Step::Replace})
    {
        SCOPED_TRACE(static_cast<int>(failing));
        // A second adapter carries the failing callback; it works in the same folder as the
        // fixture's adapter, which made the good copy.
        SampleContentAdapter failingSamples([failing](Step step) { return step == failing; });
        const auto result = failingSamples.extractSample("bee.wav");

        EXPECT_EQ(result.path, "");
        EXPECT_EQ(result.sampleRate, 0.0f);
        EXPECT_EQ(result.numChannels, 0);
        EXPECT_EQ(fileBytesOf(samplesFolder().getChildFile("bee.wav")), sampleResource("bee_wav"));
        EXPECT_EQ(entriesOf(samplesFolder()), (std::vector<juce::String>{"bee.wav"}));
    }
}

TEST_F(SampleContentAdapterTest, APlantedSamplesFolderIsRefused)
{
    const auto target = environment.getRoot().getChildFile("target");
    makeFolder(target, 0777);
    // Creates the private folder, which has to exist before a link can be planted inside it.
    PrivateTempFolder::locate();
    ASSERT_TRUE(plantLink(target, samplesFolder()));

    const auto result = samples.extractSample("bee.wav");

    EXPECT_EQ(result.path, "");
    EXPECT_TRUE(entriesOf(target).empty());
    // The target started as 0777, so tightening it through the link would show here.
    EXPECT_EQ(modeOf(target), 0777);
}

TEST_F(SampleContentAdapterTest, ManualAndDemoSoundsShareOnePrivateFolder)
{
    std::vector<RecordingPageLauncher::Call> launches;
    ManualAdapter(std::make_unique<RecordingPageLauncher>(launches)).open();
    const juce::File sound(samples.extractSample("wind-chimes.wav").path);

    ASSERT_EQ(launches.size(), 1u);
    const auto privateFolder = PrivateTempFolder::locate();
    // Both files lie two levels down, a feature folder and then the file, so the parent of the
    // parent is the shared folder.
    EXPECT_EQ(launches[0].page.getParentDirectory().getParentDirectory(), privateFolder);
    EXPECT_EQ(sound.getParentDirectory().getParentDirectory(), privateFolder);
    EXPECT_EQ(entriesOf(privateFolder), (std::vector<juce::String>{"Orvela Manual", "Orvela Samples"}));
}
} // namespace

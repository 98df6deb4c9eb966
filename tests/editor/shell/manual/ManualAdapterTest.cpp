/*
 * Tests opening the manual against a real file system: a ManualAdapter writes the compiled-in page
 * and pictures below a throwaway folder, and the tests then check the files, their permission bits
 * and what reached the launcher. The environment has to exist before the adapter opens, because it
 * redirects TMPDIR and clears XDG_RUNTIME_DIR, which decide where the manual goes. The adapter
 * owns its launcher, so the launcher records into a vector held by the test, which is still
 * readable once the adapter is gone. Failures come from obstacles planted in the folders or from a
 * callback that fails a chosen write step.
 */
#include "editor/shell/manual/ManualAdapter.h"

#include "PrivateFolderTestSupport.h"
#include "editor/shell/manual/PrivateTempFolder.h"
#include "uicore/theme/CompiledResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using qv::orvela::ManualAdapter;
using qv::orvela::PrivateTempFolder;
using qv::orvela::test::entriesOf;
using qv::orvela::test::giveToAnotherUser;
using qv::orvela::test::makeFolder;
using qv::orvela::test::modeOf;
using qv::orvela::test::plantLink;
using qv::orvela::test::PrivateFolderEnvironment;
using qv::orvela::test::RecordingPageLauncher;

// Gives an empty block when the resource is not compiled in. A missing file also reads as an empty
// block, so a comparison proves something only once the expected size is known to be above zero.
juce::MemoryBlock manualResource(const char* resourceName)
{
    int size = 0;
    const char* data = qv::uicore::getManualResource(resourceName, size);
    return data != nullptr ? juce::MemoryBlock(data, static_cast<std::size_t>(size)) : juce::MemoryBlock();
}

// The result of the read is ignored: a file that cannot be read shows up as a mismatch with the
// expected bytes.
juce::MemoryBlock manualBytesOf(const juce::File& file)
{
    juce::MemoryBlock content;
    file.loadFileAsData(content);
    return content;
}

class ManualAdapterTest : public ::testing::Test
{
protected:
    // Builds and destroys an adapter on each call, so a second call in the same test can find only
    // what the first left on disk.
    void openManual()
    {
        ManualAdapter manual(std::make_unique<RecordingPageLauncher>(launches));
        manual.open();
    }

    // Built on the fallback folder, so it holds only while XDG_RUNTIME_DIR names nothing usable.
    // The test that sets that variable spells out its own path.
    juce::File manualFolder() const { return environment.getFallback().getChildFile("Orvela Manual"); }
    juce::File page() const { return manualFolder().getChildFile("index.html"); }

    // GoogleTest makes a new fixture object for each test, so TMPDIR already points to a fresh
    // folder when the test body starts.
    PrivateFolderEnvironment environment;
    std::vector<RecordingPageLauncher::Call> launches;
};

TEST_F(ManualAdapterTest, WritesThePageAndOpensExactlyThatPage)
{
    const auto expected = manualResource("index_html");
    // Without this check a missing resource would equal a missing file, and the comparisons below
    // would pass on two empty blocks.
    ASSERT_GT(expected.getSize(), 0u) << "the page is compiled in";

    openManual();

    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].page.getFullPathName(), page().getFullPathName());
    EXPECT_TRUE(juce::File::isAbsolutePath(launches[0].page.getFullPathName()));
    // The launcher read this content inside openPage, so it shows the state at the moment of
    // launching. The next check reads the file afterwards and could not tell a page that was
    // finished too late.
    EXPECT_EQ(launches[0].content, expected) << "the page is complete when it is opened";
    EXPECT_EQ(manualBytesOf(page()), expected);
    EXPECT_EQ(modeOf(environment.getFallback()), 0700);
    EXPECT_EQ(modeOf(manualFolder()), 0700);
    EXPECT_EQ(modeOf(manualFolder().getChildFile("images")), 0700);
}

TEST_F(ManualAdapterTest, WritesEveryCompiledInScreenshotIntoTheImagesFolder)
{
    openManual();

    const auto images = manualFolder().getChildFile("images");
    std::vector<juce::String> expectedNames;
    // Index 0 is the page itself, which lies beside the images folder and not in it. The two
    // tables run in parallel: one index gives both the resource name and the file name.
    for (std::size_t i = 1; i < qv::uicore::manualResourceNames.size(); ++i)
    {
        const auto expected = manualResource(qv::uicore::manualResourceNames[i]);
        const auto file = images.getChildFile(qv::uicore::manualFileNames[i]);
        // A name may be listed without its picture being compiled in. No file may then be written,
        // not even an empty one.
        if (expected.getSize() == 0)
        {
            EXPECT_FALSE(file.exists()) << file.getFileName();
            continue;
        }
        expectedNames.push_back(file.getFileName());
        EXPECT_EQ(manualBytesOf(file), expected) << file.getFileName();
    }
    // entriesOf returns sorted names, while the table may be in another order.
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(entriesOf(images), expectedNames) << "nothing else, and no temporary file left behind";
    EXPECT_EQ(entriesOf(manualFolder()), (std::vector<juce::String>{"images", "index.html"}));
}

// The src of every <img> tag of an HTML text, in order.
std::vector<juce::String> imageSources(const juce::String& html)
{
    std::vector<juce::String> sources;
    for (int at = html.indexOfIgnoreCase("<img"); at >= 0; at = html.indexOfIgnoreCase(at + 1, "<img"))
    {
        // Cutting the tag off at its closing bracket keeps an image without a src from picking up
        // the src of a later tag.
        const auto tag = html.substring(at, html.indexOfChar(at, '>'));
        const int src = tag.indexOf("src=\"");
        // The 5 is the length of src=" with its quote. In <img src="images/a.png"> the attribute
        // starts at 5, the value at 10 and the closing quote is at 22, which gives images/a.png.
        if (src >= 0)
            sources.push_back(tag.substring(src + 5, tag.indexOfChar(src + 5, '"')));
    }
    return sources;
}

// Takes the picture names from the written page instead of the resource tables, and resolves them
// against the manual folder as a browser would.
TEST_F(ManualAdapterTest, WritesEveryPictureTheWrittenPageShows)
{
    openManual();

    const auto sources = imageSources(page().loadFileAsString());
    // A lower bound, so that the loop below cannot pass just because no image tag was found.
    EXPECT_GE(sources.size(), 11u) << "the manual shows its screenshots";
    for (const auto& source : sources)
    {
        const auto picture = manualFolder().getChildFile(source);
        EXPECT_TRUE(picture.existsAsFile()) << source;
        // Resolving a source with ".." in it could lead to a file that exists but lies outside the
        // manual folder.
        EXPECT_TRUE(picture.isAChildOf(manualFolder())) << source;
        EXPECT_GT(picture.getSize(), 0) << source;
    }
}

// The page is altered before the second opening and deleted before the third, so neither a changed
// nor a missing copy may affect what is shown.
TEST_F(ManualAdapterTest, EveryOpeningRewritesThePageAndOpensItAgain)
{
    openManual();
    page().replaceWithText("an older manual");
    openManual();
    page().deleteFile();
    openManual();

    ASSERT_EQ(launches.size(), 3u);
    for (const auto& launch : launches)
    {
        EXPECT_EQ(launch.page, page());
        EXPECT_EQ(launch.content, manualResource("index_html"));
    }
    EXPECT_EQ(manualBytesOf(page()), manualResource("index_html"));
}

TEST_F(ManualAdapterTest, OpensNothingWhenThePageCannotBeWritten)
{
    // A folder in the page's place cannot be replaced by a file.
    makeFolder(manualFolder(), 0700);
    makeFolder(page(), 0700);
    // A folder with something in it also withstands a plain delete, so the obstacle cannot be
    // cleared away like an empty one.
    page().getChildFile("inside").replaceWithText("x");

    openManual();

    EXPECT_TRUE(launches.empty());
    EXPECT_TRUE(page().isDirectory());
}

// The presenter tells the user where the page is when no browser takes it.
TEST_F(ManualAdapterTest, ReportsThePageWrittenAndWhetherTheDesktopTookIt)
{
    // Stands for a desktop that does not take the page. The path must still be reported, because
    // the page was written; only shown is false.
    struct RefusingLauncher : qv::orvela::IPageLauncher
    {
        bool openPage(const juce::File&) override { return false; }
    };
    const auto refused = ManualAdapter(std::make_unique<RefusingLauncher>()).open();
    EXPECT_EQ(refused.pagePath, page().getFullPathName().toStdString());
    EXPECT_FALSE(refused.shown);
    EXPECT_TRUE(page().existsAsFile());

    const auto taken = ManualAdapter(std::make_unique<RecordingPageLauncher>(launches)).open();
    EXPECT_EQ(taken.pagePath, page().getFullPathName().toStdString());
    EXPECT_TRUE(taken.shown);
}

// The first opening succeeds and leaves a good copy. Each pass then fails one write step and must
// leave that copy, the folder listing and the single recorded launch as they were, which the next
// pass relies on.
TEST_F(ManualAdapterTest, AFailedRewriteKeepsTheEarlierPageAndOpensNothing)
{
    using Step = qv::orvela::AtomicFileWriter::Step;
    openManual();
    ASSERT_EQ(launches.size(), 1u);

    for (const auto failing : {Step::Open, Step::Write, Step::Flush, Step::Replace})
    {
        SCOPED_TRACE(static_cast<int>(failing));
        // The callback is asked about a step and makes it fail by returning true.
        ManualAdapter manual(std::make_unique<RecordingPageLauncher>(launches),
                             [failing](Step step) { return step == failing; });
        const auto opening = manual.open();

        // An earlier copy is still there, but this call did not write it: it is not shown.
        EXPECT_EQ(launches.size(), 1u);
        // The empty path means that this call wrote no page, although a file from the earlier call
        // exists.
        EXPECT_TRUE(opening.pagePath.empty());
        EXPECT_FALSE(opening.shown);
        EXPECT_EQ(manualBytesOf(page()), manualResource("index_html"));
        EXPECT_EQ(entriesOf(manualFolder()), (std::vector<juce::String>{"images", "index.html"}));
    }
}

// The obstacle is a function and not a ready folder, because it has to be built inside the
// environment made for its own case.
struct PlantCase
{
    const char* name;
    // Plants something where the manual goes; returns the folder the plant points into, if any.
    std::function<juce::File(const PrivateFolderEnvironment&)> plant;
};

// Each case builds an environment inside the fixture's one. The inner one saves the outer TMPDIR
// and puts it back when the iteration ends, so the cases do not see each other's plants.
TEST_F(ManualAdapterTest, APlantedFolderIsRefusedAndNothingIsWrittenThroughIt)
{
    const PlantCase cases[] = {
        {"the private folder is a link",
         [](const PrivateFolderEnvironment& env)
         {
             const auto target = env.getRoot().getChildFile("target");
             // The mode is wide open on purpose: if permissions were tightened through the link,
             // the target would no longer be 0777 at the end.
             makeFolder(target, 0777);
             plantLink(target, env.getFallback());
             return target;
         }},
        {"the manual folder is a link",
         [](const PrivateFolderEnvironment& env)
         {
             const auto target = env.getRoot().getChildFile("target");
             makeFolder(target, 0777);
             // Creates the genuine private folder first, so that the manual folder inside it is
             // the only thing wrong.
             PrivateTempFolder::locate();
             plantLink(target, env.getFallback().getChildFile("Orvela Manual"));
             return target;
         }},
        {"the manual folder is a file",
         [](const PrivateFolderEnvironment& env)
         {
             PrivateTempFolder::locate();
             env.getFallback().getChildFile("Orvela Manual").replaceWithText("planted");
             // An empty File says that there is no target folder to inspect afterwards.
             return juce::File();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PrivateFolderEnvironment env;
        std::vector<RecordingPageLauncher::Call> log;
        const auto target = c.plant(env);

        ManualAdapter(std::make_unique<RecordingPageLauncher>(log)).open();

        EXPECT_TRUE(log.empty());
        if (target != juce::File())
        {
            EXPECT_TRUE(entriesOf(target).empty());
            EXPECT_EQ(modeOf(target), 0777);
        }
    }
}

// Loose permissions on folders the user owns are repaired at all three levels, unlike links and
// folders of other users, which are refused.
TEST_F(ManualAdapterTest, ALooseFolderOfTheUserIsClosedAndUsed)
{
    makeFolder(environment.getFallback(), 0777);
    makeFolder(manualFolder(), 0777);
    makeFolder(manualFolder().getChildFile("images"), 0755);

    openManual();

    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].page, page());
    EXPECT_EQ(modeOf(environment.getFallback()), 0700);
    EXPECT_EQ(modeOf(manualFolder()), 0700);
    EXPECT_EQ(modeOf(manualFolder().getChildFile("images")), 0700);
}

TEST_F(ManualAdapterTest, AFolderOfAnotherUserIsRefused)
{
    makeFolder(environment.getFallback(), 0700);
    makeFolder(manualFolder(), 0700);
    if (!giveToAnotherUser(manualFolder()))
        GTEST_SKIP() << "only root can give a folder to another user";

    // This point is reached only as root, whom permission bits do not normally stop, so the
    // refusal has to come from the owner of the folder.
    openManual();

    EXPECT_TRUE(launches.empty());
    EXPECT_FALSE(page().exists());
}

TEST_F(ManualAdapterTest, GoesIntoTheRuntimeFolderWhenThereIsOne)
{
    const auto runtime = environment.getRoot().getChildFile("run");
    makeFolder(runtime, 0700);
    environment.set("XDG_RUNTIME_DIR", runtime.getFullPathName().toStdString());

    openManual();

    ASSERT_EQ(launches.size(), 1u);
    // The manual folder sits directly in the runtime folder, without the per-user level that the
    // fallback adds.
    EXPECT_EQ(launches[0].page, runtime.getChildFile("Orvela Manual").getChildFile("index.html"));
    EXPECT_FALSE(environment.getFallback().exists());
}
} // namespace

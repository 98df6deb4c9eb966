/*
 * Tests the choice and checking of the private folder in which the program puts its temporary
 * files. The runtime folder named by XDG_RUNTIME_DIR is preferred, and a per-user folder below
 * TMPDIR is the fallback. An unusable runtime folder leads to the fallback, but an unusable
 * fallback leads to an empty File, which callers must take as a refusal. Each test sets up its
 * PrivateFolderEnvironment first, then plants folders, links or files, and only then calls
 * locate() or subfolder(), since these act on the variables and the disk as they find them.
 */
#include "editor/shell/manual/PrivateTempFolder.h"

#include "PrivateFolderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>

namespace
{
using qv::orvela::PrivateTempFolder;
using qv::orvela::test::entriesOf;
using qv::orvela::test::giveToAnotherUser;
using qv::orvela::test::makeFolder;
using qv::orvela::test::modeOf;
using qv::orvela::test::plantLink;
using qv::orvela::test::PrivateFolderEnvironment;

// The runtime folder itself is returned, with no per-user folder inside it, and the fallback is
// not even created.
TEST(PrivateTempFolder, UsesTheRuntimeFolderWhenItIsOwnAndClosedToOthers)
{
    PrivateFolderEnvironment environment;
    const auto runtime = environment.getRoot().getChildFile("run");
    makeFolder(runtime, 0700);
    environment.set("XDG_RUNTIME_DIR", runtime.getFullPathName().toStdString());

    EXPECT_EQ(PrivateTempFolder::locate(), runtime);
    EXPECT_EQ(modeOf(runtime), 0700);
    EXPECT_FALSE(environment.getFallback().exists());
}

// prepare returns a string and not a File, because some cases need a value that is no absolute
// path.
struct RuntimeCase
{
    const char* name;
    // Prepares the folder that XDG_RUNTIME_DIR will name and returns the variable's value.
    std::function<std::string(const juce::File& root)> prepare;
};

TEST(PrivateTempFolder, FallsBackToItsOwnFolderWhenTheRuntimeFolderIsUnusable)
{
    const RuntimeCase cases[] = {
        {"relative path", [](const juce::File&) { return std::string("run"); }},
        {"empty", [](const juce::File&) { return std::string(); }},
        {"missing", [](const juce::File& root) { return root.getChildFile("absent").getFullPathName().toStdString(); }},
        {"open to others",
         [](const juce::File& root)
         {
             // A runtime folder open to others is passed over, whereas the program's own fallback
             // folder with loose permissions is tightened and used.
             makeFolder(root.getChildFile("run"), 0755);
             return root.getChildFile("run").getFullPathName().toStdString();
         }},
        {"a link to a good folder",
         [](const juce::File& root)
         {
             // The folder behind the link would be accepted under its own path, so the link alone
             // is the reason to pass it over.
             makeFolder(root.getChildFile("real"), 0700);
             plantLink(root.getChildFile("real"), root.getChildFile("run"));
             return root.getChildFile("run").getFullPathName().toStdString();
         }},
        {"a file",
         [](const juce::File& root)
         {
             root.getChildFile("run").replaceWithText("x");
             return root.getChildFile("run").getFullPathName().toStdString();
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PrivateFolderEnvironment environment;
        environment.set("XDG_RUNTIME_DIR", c.prepare(environment.getRoot()));

        EXPECT_EQ(PrivateTempFolder::locate(), environment.getFallback());
        EXPECT_EQ(modeOf(environment.getFallback()), 0700);
    }
}

TEST(PrivateTempFolder, CreatesItsFolderClosedToOthersWhateverTheUmask)
{
    // The masks cover both directions. A folder requested with 0777 would come out as 0755 under
    // 0022, too open, while one requested with 0700 would come out as 0500 under 0277, without the
    // owner's write permission.
    for (const mode_t mask : {0000, 0022, 0077, 0277})
    {
        SCOPED_TRACE(mask);
        PrivateFolderEnvironment environment;
        // The umask belongs to the whole process, so it is changed only around the call and
        // restored before anything is checked. The environment is built earlier because its own
        // folders would be affected too.
        const mode_t previous = ::umask(mask);
        const auto folder = PrivateTempFolder::locate();
        ::umask(previous);

        EXPECT_EQ(folder, environment.getFallback());
        EXPECT_EQ(modeOf(folder), 0700);
        EXPECT_EQ(PrivateTempFolder::locate(), folder) << "found again on the next call";
    }
}

// The file inside must survive, which shows that the folder is repaired in place and not deleted
// and made again.
TEST(PrivateTempFolder, TightensItsOwnFolderThatOthersMayEnter)
{
    PrivateFolderEnvironment environment;
    makeFolder(environment.getFallback(), 0777);
    environment.getFallback().getChildFile("kept.txt").replaceWithText("kept");

    EXPECT_EQ(PrivateTempFolder::locate(), environment.getFallback());
    EXPECT_EQ(modeOf(environment.getFallback()), 0700);
    EXPECT_TRUE(environment.getFallback().getChildFile("kept.txt").existsAsFile());
}

// Each block has its own environment, since all three plant something at the same fallback path.
TEST(PrivateTempFolder, RefusesAPlantedFolderAndLeavesItsTargetAlone)
{
    {
        SCOPED_TRACE("a link to a folder elsewhere");
        PrivateFolderEnvironment environment;
        const auto elsewhere = environment.getRoot().getChildFile("elsewhere");
        // 0755 differs from the 0700 the program sets, so a permission change made through the
        // link would be visible.
        makeFolder(elsewhere, 0755);
        ASSERT_TRUE(plantLink(elsewhere, environment.getFallback()));

        EXPECT_EQ(PrivateTempFolder::locate(), juce::File());
        // subfolder() with only a name starts from the located folder, so the refusal carries over
        // to it.
        EXPECT_EQ(PrivateTempFolder::subfolder("Orvela Manual"), juce::File());
        EXPECT_EQ(modeOf(elsewhere), 0755);
        EXPECT_TRUE(entriesOf(elsewhere).empty());
    }
    {
        SCOPED_TRACE("a dangling link");
        PrivateFolderEnvironment environment;
        const auto nowhere = environment.getRoot().getChildFile("nowhere");
        ASSERT_TRUE(plantLink(nowhere, environment.getFallback()));

        EXPECT_EQ(PrivateTempFolder::locate(), juce::File());
        // Creating the folder through the dangling link would have made its target appear.
        EXPECT_FALSE(nowhere.exists());
    }
    {
        SCOPED_TRACE("a file");
        PrivateFolderEnvironment environment;
        environment.getFallback().replaceWithText("planted");

        EXPECT_EQ(PrivateTempFolder::locate(), juce::File());
        EXPECT_EQ(environment.getFallback().loadFileAsString(), "planted");
    }
}

// The mode is already the wanted 0700, so the owner is all that is wrong with the folder.
TEST(PrivateTempFolder, RefusesAFolderOfAnotherUser)
{
    PrivateFolderEnvironment environment;
    makeFolder(environment.getFallback(), 0700);
    if (!giveToAnotherUser(environment.getFallback()))
        GTEST_SKIP() << "only root can give a folder to another user";

    EXPECT_EQ(PrivateTempFolder::locate(), juce::File());
    EXPECT_EQ(modeOf(environment.getFallback()), 0700);
}

TEST(PrivateTempFolder, NeedsATemporaryFolderWhereOthersCannotRenameEntries)
{
    struct Case
    {
        int mode;
        bool usable;
    };
    // Write permission for group or others on the parent lets them rename entries, so 0775 and
    // 0757 are refused. The sticky bit in 01777 limits renaming to the owners, which makes that
    // mode usable although everyone can write, while plain 0777 is not.
    const Case cases[] = {{0700, true}, {0755, true}, {01777, true}, {0777, false}, {0775, false}, {0757, false}};
    for (const auto& c : cases)
    {
        // The trace prints the mode in decimal: 0755 appears as 493.
        SCOPED_TRACE(c.mode);
        PrivateFolderEnvironment environment;
        ::chmod(environment.getTemp().getFullPathName().toRawUTF8(), static_cast<mode_t>(c.mode));

        EXPECT_EQ(PrivateTempFolder::locate() != juce::File(), c.usable);
        // The refusal has to come before anything is created in the unsuitable folder.
        EXPECT_EQ(environment.getFallback().exists(), c.usable);
    }
}

// The mode stays 0700 and only the owner changes: whoever owns the parent can rename its entries
// whatever the mode says.
TEST(PrivateTempFolder, RefusesATemporaryFolderOfAnotherUser)
{
    PrivateFolderEnvironment environment;
    if (!giveToAnotherUser(environment.getTemp()))
        GTEST_SKIP() << "only root can give a folder to another user";

    EXPECT_EQ(PrivateTempFolder::locate(), juce::File());
}

TEST(PrivateTempFolder, SubfoldersFollowTheSameRules)
{
    PrivateFolderEnvironment environment;
    const auto base = PrivateTempFolder::locate();
    ASSERT_NE(base, juce::File());

    const auto created = PrivateTempFolder::subfolder("Orvela Samples");
    EXPECT_EQ(created, base.getChildFile("Orvela Samples"));
    EXPECT_EQ(modeOf(created), 0700);

    makeFolder(base.getChildFile("loose"), 0777);
    EXPECT_EQ(PrivateTempFolder::subfolder("loose"), base.getChildFile("loose"));
    EXPECT_EQ(modeOf(base.getChildFile("loose")), 0700);

    const auto elsewhere = environment.getRoot().getChildFile("elsewhere");
    makeFolder(elsewhere, 0755);
    plantLink(elsewhere, base.getChildFile("linked"));
    EXPECT_EQ(PrivateTempFolder::subfolder("linked"), juce::File());
    // The overload that takes the parent explicitly has to refuse the link as well.
    EXPECT_EQ(PrivateTempFolder::subfolder(base, "linked"), juce::File());
    EXPECT_EQ(modeOf(elsewhere), 0755);

    // A name must be a single path component. ".." would lead out to the parent, "a/b" down two
    // levels and "/abs" to a place unrelated to the base.
    for (const char* badName : {"", ".", "..", "a/b", "/abs"})
        EXPECT_EQ(PrivateTempFolder::subfolder(badName), juce::File()) << badName;
    // An empty parent gives an empty result, so a refusal at one level passes through nested
    // calls.
    EXPECT_EQ(PrivateTempFolder::subfolder(juce::File(), "images"), juce::File());

    makeFolder(base.getChildFile("theirs"), 0700);
    // A plain condition instead of a skip, because the checks above have already run and count for
    // ordinary users too.
    if (giveToAnotherUser(base.getChildFile("theirs")))
    {
        EXPECT_EQ(PrivateTempFolder::subfolder("theirs"), juce::File());
    }
}
} // namespace

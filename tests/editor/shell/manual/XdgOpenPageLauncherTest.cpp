/*
 * Tests how a manual page is handed to the desktop's xdg-open program, without starting a browser.
 * The tests build a private folder tree and point PATH at folders in it, some holding a shell
 * script that plays the opener. openPage is then judged by its return value and by the record that
 * script leaves, for which a test has to wait because the script runs on its own. findOnPath is
 * also called directly, to see which file a given PATH leads to.
 */
#include "editor/shell/manual/XdgOpenPageLauncher.h"

#include "PrivateFolderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

namespace
{
using qv::orvela::XdgOpenPageLauncher;
using qv::orvela::test::makeFolder;
using qv::orvela::test::PrivateFolderEnvironment;

// Writes an executable shell script with Unix line ends (the framework's default is CRLF, which
// would break the "#!" line).
void writeScript(const juce::File& file, const juce::String& text)
{
    file.replaceWithText(text, false, false, "\n");
    ::chmod(file.getFullPathName().toRawUTF8(), 0755);
}

// A stand-in for the desktop's opener: it writes its argument count and arguments, one a line,
// to a record file (renamed into place, so a reader never sees half of it). No browser starts.
void writeFakeOpener(const juce::File& folder, const juce::File& record)
{
    makeFolder(folder, 0755);
    const auto recordPath = record.getFullPathName();
    // The script names /bin/mv in full because the tests point PATH at folders that hold no mv,
    // while printf is built into the shell. The record path stands between single quotes, so it
    // must not contain one itself.
    writeScript(folder.getChildFile("xdg-open"),
                "#!/bin/sh\n"
                "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                    recordPath + ".part' && /bin/mv '" + recordPath + ".part' '" + recordPath + "'\n");
}

// Waits for the detached opener to leave its record; empty when it never does.
juce::StringArray waitForRecord(const juce::File& record)
{
    // Looks every 10 ms for at most 10 seconds, so a working opener costs little time and a
    // missing one still ends the wait.
    for (int waited = 0; waited < 10000 && !record.existsAsFile(); waited += 10)
        juce::Thread::sleep(10);
    juce::StringArray lines;
    record.readLines(lines);
    // An opener argument that is itself empty would be dropped here too, leaving the count line as
    // the sign that it was passed.
    lines.removeEmptyStrings(false);
    return lines;
}

class XdgOpenPageLauncherTest : public ::testing::Test
{
protected:
    // These two build paths and create nothing: the folder comes from writeFakeOpener and the
    // record from the script, so a record that exists proves that an opener ran.
    juce::File bin() const { return environment.getRoot().getChildFile("bin"); }
    juce::File record() const { return environment.getRoot().getChildFile("opened.txt"); }

    PrivateFolderEnvironment environment;
};

TEST_F(XdgOpenPageLauncherTest, StartsTheOpenerFromPathWithThePageAsItsOnlyArgument)
{
    writeFakeOpener(bin(), record());
    environment.set("PATH", bin().getFullPathName().toStdString());
    // A name a shell would split, expand and run commands from.
    const auto folder = environment.getRoot().getChildFile("Orvela Manual");
    makeFolder(folder, 0700);
    const auto page = folder.getChildFile("it's $(touch pwned) & `touch pwned2`; a*.html");
    page.replaceWithText("<html></html>");

    EXPECT_TRUE(XdgOpenPageLauncher().openPage(page));

    const auto lines = waitForRecord(record());
    // One argument gives two lines, the count and the page. Had the path been split at its spaces,
    // the count would be above 1 and more lines would follow.
    ASSERT_EQ(lines.size(), 2) << lines.joinIntoString("|");
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], page.getFullPathName());
    EXPECT_FALSE(juce::File::getCurrentWorkingDirectory().getChildFile("pwned").exists());
    EXPECT_FALSE(juce::File::getCurrentWorkingDirectory().getChildFile("pwned2").exists());
    EXPECT_FALSE(folder.getChildFile("pwned").exists());
}

TEST_F(XdgOpenPageLauncherTest, NeverRunsThePageItself)
{
    writeFakeOpener(bin(), record());
    environment.set("PATH", bin().getFullPathName().toStdString());
    const auto marker = environment.getRoot().getChildFile("page-was-run");
    const auto page = environment.getRoot().getChildFile("index.html");
    // The page is an executable script, so launching it instead of passing it on would create the
    // marker. It calls touch by its full path because PATH holds just the opener's folder.
    writeScript(page, "#!/bin/sh\n/usr/bin/touch '" + marker.getFullPathName() + "'\n");

    ASSERT_TRUE(XdgOpenPageLauncher().openPage(page));

    const auto lines = waitForRecord(record());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], page.getFullPathName());
    // The record shows that the opener ran; the extra wait gives a page started beside it time to
    // leave its marker.
    juce::Thread::sleep(200);
    EXPECT_FALSE(marker.exists());

    // The check above means something: run directly, the page does leave the marker.
    juce::ChildProcess direct;
    ASSERT_TRUE(direct.start(page.getFullPathName(), 0));
    direct.waitForProcessToFinish(5000);
    EXPECT_TRUE(marker.exists());
}

TEST_F(XdgOpenPageLauncherTest, StartsNothingWithoutAnOpenerOnThePath)
{
    writeFakeOpener(bin(), record());
    const auto notExecutable = environment.getRoot().getChildFile("plain");
    makeFolder(notExecutable, 0755);
    // writeScript makes the file executable, so the mode is taken back to 0644 afterwards: the
    // name matches, but the file can't be run.
    writeScript(notExecutable.getChildFile("xdg-open"), "#!/bin/sh\n");
    ::chmod(notExecutable.getChildFile("xdg-open").getFullPathName().toRawUTF8(), 0644);
    const auto page = environment.getRoot().getChildFile("index.html");
    page.replaceWithText("<html></html>");

    // A relative entry would let the working folder supply the opener: it is skipped.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    environment.getRoot().setAsCurrentWorkingDirectory();
    // The working folder is now the root, where bin/xdg-open exists and is executable. "bin" and
    // "./bin" would therefore find it if relative entries were followed.
    for (const std::string& path : {std::string(""), std::string("bin"), std::string("./bin"),
                                    environment.getRoot().getChildFile("absent").getFullPathName().toStdString(),
                                    notExecutable.getFullPathName().toStdString()})
    {
        environment.set("PATH", path);
        // EXPECT, not ASSERT: an early return would leave the whole process in this test's folder,
        // as the working folder is restored after the loop.
        EXPECT_EQ(XdgOpenPageLauncher::findOnPath("xdg-open"), "") << path;
        EXPECT_FALSE(XdgOpenPageLauncher().openPage(page)) << path;
    }
    previous.setAsCurrentWorkingDirectory();
    juce::Thread::sleep(100);
    EXPECT_FALSE(record().exists());
}

TEST_F(XdgOpenPageLauncherTest, FindsTheFirstExecutableAlongThePath)
{
    writeFakeOpener(bin(), record());
    const auto plain = environment.getRoot().getChildFile("plain");
    makeFolder(plain, 0755);
    // Written without writeScript, so it gets no execute permission and the search has to go on to
    // the next entry.
    plain.getChildFile("xdg-open").replaceWithText("#!/bin/sh\n");
    const auto second = environment.getRoot().getChildFile("second");
    writeFakeOpener(second, record());
    const auto binPath = bin().getFullPathName().toStdString();
    const auto plainPath = plain.getFullPathName().toStdString();
    const auto secondPath = second.getFullPathName().toStdString();

    struct Case
    {
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {binPath, binPath + "/xdg-open"},
        {binPath + "/", binPath + "/xdg-open"},
        {"::" + binPath + ":", binPath + "/xdg-open"},
        {plainPath + ":" + binPath, binPath + "/xdg-open"},
        {"relative:" + secondPath + ":" + binPath, secondPath + "/xdg-open"},
        {secondPath + ":" + binPath, secondPath + "/xdg-open"},
    };
    for (const auto& c : cases)
    {
        environment.set("PATH", c.path);
        EXPECT_EQ(XdgOpenPageLauncher::findOnPath("xdg-open"), c.found) << c.path;
    }
    // PATH still holds the last case, second before bin, so joining this name to the first entry
    // would reach bin/xdg-open, which is executable. The empty result therefore comes from
    // refusing the name, not from a missing file.
    EXPECT_EQ(XdgOpenPageLauncher::findOnPath("../bin/xdg-open"), "");
    EXPECT_EQ(XdgOpenPageLauncher::findOnPath(""), "");
}

TEST_F(XdgOpenPageLauncherTest, RefusesAPageWithoutAPath)
{
    writeFakeOpener(bin(), record());
    environment.set("PATH", bin().getFullPathName().toStdString());

    // A working opener is on PATH, so the refusal can come from nothing but the empty page.
    EXPECT_FALSE(XdgOpenPageLauncher().openPage(juce::File()));
    juce::Thread::sleep(100);
    EXPECT_FALSE(record().exists());
}
} // namespace

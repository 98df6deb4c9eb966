#pragma once

#include "editor/shell/manual/IPageLauncher.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace qv::orvela::test
{
/** A fresh folder for one test, with TMPDIR pointing at its "tmp" child (mode 0700) and
    XDG_RUNTIME_DIR cleared, so the private folder is found, or planted, where the test says.
    Every variable the test changes through it is restored, and the folder deleted, afterwards. */
class PrivateFolderEnvironment
{
public:
    PrivateFolderEnvironment()
    {
        root = juce::File::createTempFile("orvela-private-folder");
        root.createDirectory();
        temp = root.getChildFile("tmp");
        temp.createDirectory();
        ::chmod(temp.getFullPathName().toRawUTF8(), 0700);
        set("TMPDIR", temp.getFullPathName().toStdString());
        set("XDG_RUNTIME_DIR", std::nullopt);
    }

    ~PrivateFolderEnvironment()
    {
        for (const auto& [name, value] : saved)
        {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // A test may have left folders closed to everyone; open them so they can be removed.
        for (const auto& entry : juce::RangedDirectoryIterator(root, true, "*", juce::File::findDirectories,
                                                               juce::File::FollowSymlinks::no))
            if (!entry.getFile().isSymbolicLink())
                ::chmod(entry.getFile().getFullPathName().toRawUTF8(), 0700);
        root.deleteRecursively(false);
    }

    PrivateFolderEnvironment(const PrivateFolderEnvironment&) = delete;
    PrivateFolderEnvironment& operator=(const PrivateFolderEnvironment&) = delete;

    /** Sets (or, with no value, clears) an environment variable until the end of the test. */
    void set(const std::string& name, const std::optional<std::string>& value)
    {
        if (saved.count(name) == 0)
        {
            const char* old = std::getenv(name.c_str());
            saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    /** The test's own folder, outside the temporary folder. */
    const juce::File& getRoot() const { return root; }
    /** The folder TMPDIR names. */
    const juce::File& getTemp() const { return temp; }
    /** Where the private folder is made when there is no usable runtime folder. */
    juce::File getFallback() const { return temp.getChildFile("orvela-" + juce::String(::geteuid())); }

private:
    juce::File root;
    juce::File temp;
    std::map<std::string, std::optional<std::string>> saved;
};

/** The permission bits of path itself (a link is not followed); -1 when it does not exist. */
inline int modeOf(const juce::File& path)
{
    struct stat info
    {
    };
    if (::lstat(path.getFullPathName().toRawUTF8(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

/** Makes folder with exactly the given mode, whatever the umask. */
inline void makeFolder(const juce::File& folder, int mode)
{
    folder.createDirectory();
    ::chmod(folder.getFullPathName().toRawUTF8(), static_cast<mode_t>(mode));
}

/** Plants a symbolic link at link that points to target. */
inline bool plantLink(const juce::File& target, const juce::File& link)
{
    return ::symlink(target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
}

/** Gives path to another user; possible only for root, so tests that need it skip otherwise. */
inline bool giveToAnotherUser(const juce::File& path)
{
    constexpr uid_t someoneElse = 4242;
    return ::geteuid() == 0 && ::lchown(path.getFullPathName().toRawUTF8(), someoneElse, someoneElse) == 0;
}

/** The names of everything directly inside folder, sorted. */
inline std::vector<juce::String> entriesOf(const juce::File& folder)
{
    std::vector<juce::String> names;
    for (const auto& entry : juce::RangedDirectoryIterator(
             folder, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
        names.push_back(entry.getFile().getFileName());
    std::sort(names.begin(), names.end());
    return names;
}

/** A page launcher that starts nothing: it records every page it is asked to open and what the
    page held at that moment. Its log outlives it, so tests can read it after the adapter that
    owns the launcher is gone. */
class RecordingPageLauncher : public IPageLauncher
{
public:
    struct Call
    {
        juce::File page;
        juce::MemoryBlock content;
    };

    explicit RecordingPageLauncher(std::vector<Call>& log) : calls(log) {}

    bool openPage(const juce::File& page) override
    {
        juce::MemoryBlock content;
        page.loadFileAsData(content);
        calls.push_back({page, content});
        return true;
    }

private:
    std::vector<Call>& calls;
};
} // namespace qv::orvela::test

/*
 * Swaps three environment variables of the whole process and puts them back when the scope ends.
 * The constructor saves the old values, creates the folder and then redirects; the destructor
 * restores through one helper and deletes the folder. Since the environment is shared, objects
 * that overlap must be destroyed in reverse order of construction.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qv::orvela::test
{

/** Points HOME and TMPDIR at a fresh temporary folder (and clears XDG_CONFIG_HOME) for the
    lifetime of the object, so tests never touch the real application data folder. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        const char* oldHome = std::getenv("HOME");
        const char* oldTmp = std::getenv("TMPDIR");
        const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
        // Copied into a string because setenv may invalidate what getenv returned; nullopt records
        // an unset variable, which differs from one set to nothing.
        savedHome = oldHome != nullptr ? std::optional<std::string>(oldHome) : std::nullopt;
        savedTmp = oldTmp != nullptr ? std::optional<std::string>(oldTmp) : std::nullopt;
        savedXdg = oldXdg != nullptr ? std::optional<std::string>(oldXdg) : std::nullopt;
        // Only picks an unused name, so the folder has to be created next.
        folder = juce::File::createTempFile("orvela-home");
        folder.createDirectory();
        folder.getChildFile("tmp").createDirectory();
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
        setenv("TMPDIR", folder.getChildFile("tmp").getFullPathName().toRawUTF8(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        restore("HOME", savedHome);
        restore("TMPDIR", savedTmp);
        restore("XDG_CONFIG_HOME", savedXdg);
        // False keeps the deletion from following symbolic links out of the folder.
        folder.deleteRecursively(false);
    }

    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    /** The temporary home folder. */
    const juce::File& getFolder() const { return folder; }

private:
    static void restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    juce::File folder;
    std::optional<std::string> savedHome;
    std::optional<std::string> savedTmp;
    std::optional<std::string> savedXdg;
};

} // namespace qv::orvela::test

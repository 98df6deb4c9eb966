#pragma once

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace qv::orvela::testing
{

/** Switches the C library's number formatting (LC_NUMERIC) to a locale whose decimal separator
    is a comma, as a host running in a German or French locale may do, and back again when it
    goes. The locale is compiled at run time with the system's localedef into a fresh temporary
    folder, so no installed locale is needed; isActive() is false when that is not possible (no
    localedef), and the test should then skip. */
class ScopedCommaDecimalLocale
{
public:
    ScopedCommaDecimalLocale()
    {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previousLocale = current != nullptr ? current : "C";
        if (const char* path = std::getenv("LOCPATH"))
            previousLocPath = path;
        folder = makeFolder();
        if (folder.empty() || !compileLocale())
            return;
        ::setenv("LOCPATH", folder.c_str(), 1);
        active = std::setlocale(LC_NUMERIC, localeName) != nullptr && formatsWithComma();
    }

    ~ScopedCommaDecimalLocale()
    {
        std::setlocale(LC_NUMERIC, previousLocale.c_str());
        if (previousLocPath)
            ::setenv("LOCPATH", previousLocPath->c_str(), 1);
        else
            ::unsetenv("LOCPATH");
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

    ScopedCommaDecimalLocale(const ScopedCommaDecimalLocale&) = delete;
    ScopedCommaDecimalLocale& operator=(const ScopedCommaDecimalLocale&) = delete;

    /** True when printf now writes 4.0 as "4,0". */
    bool isActive() const { return active; }

private:
    static constexpr const char* localeName = "xx_COMMA";

    static std::filesystem::path makeFolder()
    {
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        if (error)
            return {};
        std::random_device random;
        const auto path = base / ("orvela-comma-locale-" + std::to_string(random()));
        return std::filesystem::create_directories(path, error) ? path : std::filesystem::path();
    }

    bool compileLocale() const
    {
        const auto source = folder / "comma.src";
        std::ofstream(source) << "LC_NUMERIC\n"
                                 "decimal_point \"<U002C>\"\n"
                                 "thousands_sep \"<U002E>\"\n"
                                 "grouping 3;3\n"
                                 "END LC_NUMERIC\n";
        // -c: the source defines only the number category; localedef warns about the others
        // and still writes the locale.
        const std::string command =
            "localedef -c -i '" + source.string() + "' '" + (folder / localeName).string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
        return std::filesystem::exists(folder / localeName / "LC_NUMERIC");
    }

    static bool formatsWithComma()
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%.1f", 4.0);
        return std::string(text) == "4,0";
    }

    std::string previousLocale;
    std::optional<std::string> previousLocPath;
    std::filesystem::path folder;
    bool active = false;
};

} // namespace qv::orvela::testing

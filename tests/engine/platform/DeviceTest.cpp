#include "engine/platform/Device.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace vel
{
namespace
{
TEST(Device, LanguageFromLocaleNames)
{
    // The language is the part before the first separator, in lower case. Names without one, such
    // as "C" and "POSIX", a single letter and digits all give an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"tr_TR.UTF-8", "tr"},
        {"ru_RU", "ru"},
        {"en_US.UTF-8@euro", "en"},
        {"pt-BR", "pt"},
        {"DE", "de"},
        {"fil_PH", "fil"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"x", ""},
        {"12_34", ""},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(Device::LanguageFromLocale(locale), expected) << locale;
}

TEST(Device, SystemLanguageFollowsTheEnvironmentUnlessOverridden)
{
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // Copies are needed because setenv and unsetenv may invalidate the pointers from getenv.
    // Afterwards the saved pointers serve only to tell an unset variable from an empty one.
    const std::string copies[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                   saved[2] ? saved[2] : ""};

    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    // The variables are then set from weakest to strongest: LC_MESSAGES overrides LANG, and LC_ALL
    // overrides both.
    EXPECT_EQ(Device::SystemLanguage(), "ru");
    ::setenv("LC_MESSAGES", "tr_TR.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage(), "tr");
    ::setenv("LC_ALL", "C", 1);
    // "C" names no language, so the answer is the default "en". It does not fall through to the
    // Turkish LC_MESSAGES, which is still set.
    EXPECT_EQ(Device::SystemLanguage(), "en");
    Device::SetSystemLanguage("de_DE");
    EXPECT_EQ(Device::SystemLanguage(), "de");
    // An empty string lifts the override, and the environment decides again.
    Device::SetSystemLanguage("");
    EXPECT_EQ(Device::SystemLanguage(), "en");

    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i)
    {
        if (saved[i])
            ::setenv(names[i], copies[i].c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}

TEST(Device, OnlyWebAndMailUrlsAreOpenable)
{
    // The scheme is compared without regard to case. A web address also needs something after the
    // slashes, and a line break makes it unacceptable.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.test/game", true},
        {"HTTP://example.test", true},
        {"mailto:team@example.test", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.test/\nsecond line", false},
        {"https://", false},
        {"", false},
        {"; rm -rf ~", false},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(Device::IsOpenableUrl(url), expected) << url;
}

TEST(Device, HeadlessOpenUrlOnlyLogs)
{
    ASSERT_TRUE(Device::IsHeadless());
    test::LogCapture log;
    // Both calls return false, so only the log tells an accepted URL from a refused one.
    EXPECT_FALSE(Device::OpenUrl("https://example.test/privacy"));
    EXPECT_FALSE(Device::OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(log.CountContaining("Device: would open https://example.test/privacy"), 1u);
    EXPECT_EQ(log.CountContaining("Device: refused"), 1u);
}

// A stand-in xdg-open on PATH records its arguments: the URL must arrive as one argument,
// untouched by any shell.
TEST(Device, OpenUrlPassesTheUrlAsOneArgument)
{
    test::TempFolder folder;
    const std::filesystem::path record = folder / "arguments";
    {
        // The inner block closes the stream, so the script is complete on disk and no longer open
        // for writing when it is executed.
        std::ofstream script(folder / "xdg-open");
        // The script writes the argument count and the first argument to a temporary name and then
        // renames it. The wait loop below therefore never sees a half-written record.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\n"
               << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    ::setenv("PATH", (folder.Path().string() + ":" + savedPath).c_str(), 1);

    // The URL holds a command substitution, a semicolon, a space, an ampersand and quotes. A shell
    // would split it or create the file "pwned", and the last check looks for that file.
    const std::string url = "https://example.test/?q=$(touch " + (folder / "pwned").string() + ");a b&c='d'";
    test::LogCapture log;
    Device::SetHeadless(false);
    const bool opened = Device::OpenUrl(url);
    // The headless flag and PATH are restored before the ASSERT, which leaves the test at once
    // when it fails.
    Device::SetHeadless(true);
    ::setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);

    // Waits up to 500 times 10 ms, about 5 s, because the script runs as a separate process and
    // may finish after OpenUrl returns.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    const std::string arguments((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(arguments, "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(Device, MissingXdgOpenIsReported)
{
    test::TempFolder folder;
    const char* path = std::getenv("PATH");
    // Here PATH is the empty folder alone, so there is no xdg-open to start, and the failure has
    // to come back through the return value and the log.
    const std::string savedPath = path ? path : "";
    ::setenv("PATH", folder.Path().c_str(), 1);
    test::LogCapture log;
    Device::SetHeadless(false);
    const bool opened = Device::OpenUrl("https://example.test/");
    Device::SetHeadless(true);
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(log.CountContaining("Device: could not start xdg-open"), 1u);
}

TEST(Device, QuitFlagAndClipboard)
{
    // The flag stays set until it is cleared, so it is cleared before the check and again after
    // it, which keeps a quit request from leaking into other tests.
    Device::ClearQuit();
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::ClearQuit();

    test::LogCapture log;
    EXPECT_TRUE(Device::SetClipboardText("best score 12345"));
    EXPECT_EQ(Device::ClipboardText(), "best score 12345");
    EXPECT_EQ(log.CountContaining("Device: clipboard"), 1u);
    EXPECT_EQ(Device::PlatformName(), "Linux");
}

} // namespace
} // namespace vel

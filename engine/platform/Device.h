#pragma once

#include <string>
#include <string_view>

namespace vel
{

// What the game asks of the device outside rendering and input. Headless by default, so a
// test or a headless run never opens a browser; the windowed app calls SetHeadless(false).
class Device
{
public:
    static void SetHeadless(bool aHeadless);
    static bool IsHeadless();

    // A lower-case ISO 639 code ("en", "tr", "ru") from LC_ALL, LC_MESSAGES or LANG;
    // "en" for C/POSIX or nothing set. SetSystemLanguage overrides it; "" restores it.
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string_view aCode);
    // The code from one locale name such as "tr_TR.UTF-8"; empty when there is none.
    static std::string LanguageFromLocale(std::string_view aLocale);

    // Opens http, https and mailto URLs with xdg-open (the URL is one argument, no shell).
    // Headless, or for any other URL, it only logs. Answers whether a browser was started.
    static bool OpenUrl(std::string_view aUrl);
    static bool IsOpenableUrl(std::string_view aUrl);

    // The app loop reads this flag and ends the run.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuit();

    // Through SDL when its video subsystem runs; otherwise kept here and logged.
    static bool SetClipboardText(std::string_view aText);
    static std::string ClipboardText();

    static std::string_view PlatformName();
};

} // namespace vel

#pragma once

#include <string_view>

namespace vel
{

// Shares a text about the game. Here the share sheet is the clipboard: the subject and the
// text go onto it and a toast says so.
class ZQVSharing
{
public:
    static void Share(std::string_view aHandline, std::string_view aSubject, std::string_view aText);
    // The store page the share buttons pass as the text.
    static std::string_view StoreLink();
    // How many times the share plug-in was set up (once per run).
    static int PluginCreations() { return mPluginCreations; }

private:
    static inline bool sharePluginClass = false;
    static inline int mPluginCreations = 0;
};

} // namespace vel

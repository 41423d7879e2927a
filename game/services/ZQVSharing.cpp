/*
 * Puts the subject and the text, joined by one space, on the clipboard and, if that worked, shows
 * a toast with the headline and the text alone; otherwise it logs a warning. The first share also
 * raises the set-up count, which a flag then holds at one.
 */
#include "game/services/ZQVSharing.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/data/SettingsFile.h"
#include "game/services/ServiceScreens.h"

#include <string>

namespace vel
{

std::string_view ZQVSharing::StoreLink()
{
    // Read once and kept for the run, so the returned view stays valid.
    static const std::string link = SettingsFile::GetString("links", "VelocitraAndroidLink");
    return link;
}

void ZQVSharing::Share(std::string_view aHandline, std::string_view aSubject, std::string_view aText)
{
    if (!sharePluginClass)
    {
        sharePluginClass = true;
        ++mPluginCreations;
    }
    Log::Info("share call start");
    const std::string shared = std::string(aSubject) + " " + std::string(aText);
    if (Device::SetClipboardText(shared))
        ServiceScreens::BuildToast(std::string(aHandline) + ": COPIED TO THE CLIPBOARD\n" +
                                   std::string(aText));
    else
        Log::Warning("ZQVSharing: the text could not be put on the clipboard");
    Log::Info("share call end");
}

} // namespace vel

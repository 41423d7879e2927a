/*
 * Checks that sharing puts the message and its link on the clipboard, and that the sharing plugin
 * and the social library are set up once however often they are used.
 */
#include "ServicesFixture.h"

#include "engine/platform/Device.h"
#include "game/services/ZQVFacebook.h"
#include "game/services/ZQVSharing.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{

class Sharing : public test::ServicesFixture
{
};

TEST_F(Sharing, ShareCopiesTheTextAndReusesItsPlugin)
{
    ZQVSharing::Share("SHARE", "TAKE LOOK AT THIS !", "https://store.test/velocitra");
    EXPECT_EQ(Device::ClipboardText(), "TAKE LOOK AT THIS ! https://store.test/velocitra");
    ZQVSharing::Share("SHARE", "AGAIN", "https://store.test/velocitra");
    EXPECT_EQ(Device::ClipboardText(), "AGAIN https://store.test/velocitra");
    // Two shares and one creation: the second share used the plugin kept from the first.
    EXPECT_EQ(ZQVSharing::PluginCreations(), 1);
}

TEST_F(Sharing, SocialLibraryStartsOnceThenReportsActivations)
{
    ZQVFacebook& social = ZQVFacebook::Instance();
    EXPECT_FALSE(social.IsInitialized());
    social.Initialize();
    social.Initialize();
    EXPECT_TRUE(social.IsInitialized());
    // The first Initialize counts as an activation too; the second adds one without starting the
    // library again.
    EXPECT_EQ(social.Activations(), 2);
    EXPECT_EQ(&ZQVFacebook::Instance(), &social);
}

} // namespace
} // namespace vel

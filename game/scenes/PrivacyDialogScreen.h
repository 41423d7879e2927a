#pragma once

namespace vel
{

class IosAttDialog;
class PrivacyDialog;
class Transform;

// The consent dialog: heading, the consent text, accept, read-the-policy and quit buttons.
PrivacyDialog* BuildPrivacyDialog(Transform* aParent, Transform* aSoundController, int aDepth);
// The one-button notice dialog the first scene carries (never opened).
IosAttDialog* BuildIosAttDialog(Transform* aParent, Transform* aSoundController, int aDepth);

} // namespace vel

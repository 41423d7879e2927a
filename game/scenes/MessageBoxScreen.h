#pragma once

namespace vel
{

class Transform;
class UIMessageBox;

// The message box of a scene: panel, backdrop, heading, message, done / accept / cancel and
// close buttons, under aParent (an interface root).
UIMessageBox* BuildMessageBox(Transform* aParent, Transform* aSoundController, int aDepth);

} // namespace vel

#include "game/uikit/IphoneXUI.h"

#include "engine/core/GameObject.h"
#include "game/data/Config.h"

namespace vel
{

void IphoneXUI::Awake()
{
    UIRoot* root = GetComponent<UIRoot>();
    if (!root && GetTransform()->Parent())
        root = GetTransform()->Parent()->GetComponent<UIRoot>();
    if (!root)
        root = Object::FindObjectOfType<UIRoot>();
    mUIRoot = root;
    isIphone8 = Config::Game::IsIphoneX();
    // The root keeps a fixed height and takes its width from the screen, so there is no
    // manual width to widen; the anchor offset below makes the room.
    UIRoot::BroadcastUpdateAnchorsAll();
}

void IphoneXUI::Start()
{
    if (isIphone8)
        if (UIRect* anchor = ParentAnchor.Get())
            anchor->SetLeftAnchor(anchor->LeftAnchor().mRelative, LeftMargin);
    UIRoot::BroadcastUpdateAnchorsAll();
}

} // namespace vel

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"

namespace vel
{

// Adapts the interface to a notched screen: with the notch flag it moves the left anchor of
// ParentAnchor by LeftMargin. It always asks every rect to recompute its anchors.
class IphoneXUI : public Behaviour
{
public:
    Ref<UIRect> ParentAnchor;
    int LeftMargin = 100;

    void Awake() override;
    void Start() override;

private:
    Ref<UIRoot> mUIRoot;
    bool isIphone8 = false;
};

} // namespace vel

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IUIEventHandlerInterface.h"

#include <string>

namespace vel
{

class UIScrollClickItemManager;

// One clickable item of a scroll list.
class UIScrolClickItem : public Behaviour, public IUIEventHandlerInterface
{
public:
    static constexpr float SPRING_STRENGTH = 6.0f;

    // Set by the scene.
    Ref<UIScrollClickItemManager> mManager;
    std::string ItemName;
    int ID = -1;

    void Awake() override;
    void Start() override;

    void OnUIClick() override { OnClick(); }
    void OnClick();
    // Springs the list so that this item comes to the panel's origin.
    void Shift();

private:
    float mTotalItemLength = 100.0f;
};

} // namespace vel

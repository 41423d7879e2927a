#pragma once

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

#include <memory>
#include <string>

namespace vel::test
{

// An engine with the interface system installed, a 1280 x 720 screen and one root of virtual
// height 720 (one root unit per pixel). Touches go in through Tap, Press, Move and Release.
class UIFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        BeforeInstall();
        UISystem::Install();
        UISystem::Instance().SetScreenSize(1280, 720);
        mRootObject = GameObject::Create("UI Root");
        mRoot = mRootObject->AddComponent<UIRoot>();
        UISystem::Instance().SetScreenSize(1280, 720);
        UIAtlasBuilder builder;
        builder.AddSolid("white");
        builder.AddRoundedBox("box", 32, 8, 0xffffffff, 0x202020ff, 2);
        mAtlas = builder.Build();
    }

    void TearDown() override
    {
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        EngineFixture::TearDown();
    }

    // Runs before the interface is installed (a renderer set up here gets the overlay hook).
    virtual void BeforeInstall() {}

    Transform* RootTransform() { return mRootObject->GetTransform(); }

    UISprite* Sprite(const std::string& aName, Transform* aParent, float aX, float aY, int aW, int aH,
                     int aDepth = 0)
    {
        GameObject* object = GameObject::Create(aName, aParent ? aParent : RootTransform());
        object->GetTransform()->SetLocalPosition({aX, aY, 0});
        auto* sprite = object->AddComponent<UISprite>();
        sprite->SetAtlas(mAtlas);
        sprite->SetSpriteName("white");
        sprite->SetDimensions(aW, aH);
        sprite->SetDepth(aDepth);
        return sprite;
    }

    UIPanel* Panel(const std::string& aName, Transform* aParent, int aDepth)
    {
        GameObject* object = GameObject::Create(aName, aParent ? aParent : RootTransform());
        auto* panel = object->AddComponent<UIPanel>();
        panel->SetDepth(aDepth);
        return panel;
    }

    // Root coordinates (centre origin, +y up) to screen pixels (bottom-left origin, +y up).
    static Vector2 Px(float aX, float aY) { return {640 + aX, 360 + aY}; }

    void Touch(EUITouchPhase aPhase, float aX, float aY, int aId = 0, bool aMouse = false)
    {
        UISystem::Instance().QueueTouch({aId, Px(aX, aY), aPhase, aMouse});
        UISystem::Instance().ProcessInput();
    }
    void Tap(float aX, float aY)
    {
        Touch(EUITouchPhase::eBegan, aX, aY);
        Touch(EUITouchPhase::eEnded, aX, aY);
    }

    GameObject* mRootObject = nullptr;
    UIRoot* mRoot = nullptr;
    std::shared_ptr<UIAtlas> mAtlas;
};

} // namespace vel::test

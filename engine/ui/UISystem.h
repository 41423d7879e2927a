#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IUIDrawSinkInterface.h"
#include "engine/ui/IUIEventHandlerInterface.h"
#include "engine/ui/UILayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vel
{

class UIFont;

class GameObject;
class Transform;
class UIRoot;
class UIWidget;
struct UITextureSource;

enum class EUITouchPhase
{
    eBegan,
    eMoved,
    eEnded,
    eCancelled,
    eHover // the mouse moved with no button held
};

// One touch record, in screen pixels (origin bottom-left, +y up, as engine input has them).
struct UITouch
{
    int mId = 0;
    Vector2 mPosition;
    EUITouchPhase mPhase = EUITouchPhase::eBegan;
    bool mIsMouse = false;
};

// Figures of the last drawn frame.
struct UIFrameStats
{
    int mWidgets = 0;
    int mDrawCalls = 0;
    int mTriangles = 0;
};

// The interface's engine system: routes touches to widgets after input, runs tweens, and draws
// every root after the 3D scene through a draw sink.
class UISystem
{
public:
    static UISystem& Instance();
    UISystem();
    ~UISystem();

    // Screen size in pixels; every root scales to it.
    void SetScreenSize(int aWidth, int aHeight);
    int ScreenWidth() const { return mScreenWidth; }
    int ScreenHeight() const { return mScreenHeight; }

    void SetDrawSink(std::shared_ptr<IUIDrawSinkInterface> aSink) { mSink = std::move(aSink); }
    const std::shared_ptr<IUIDrawSinkInterface>& DrawSink() const { return mSink; }

    // Input: queued, routed on the next Update.
    void QueueTouch(const UITouch& aTouch) { mTouches.push_back(aTouch); }
    void QueueText(const std::string& aText) { mTexts.push_back(aText); }
    void QueueKey(EUIKey aKey) { mKeys.push_back(aKey); }

    // One frame: anchors, input routing, then tweens with the real frame time.
    void Update(float aUnscaledDeltaTime);
    void ProcessInput();
    void RunTweens(float aUnscaledDeltaTime);
    // Runs the tweens with this frame's real time, at most once per engine frame.
    void RunTweensOnce();

    // Adds the interface to the engine loop: input after the platform's, tweens and drawing
    // after the 3D scene. Once per engine run.
    static void Install();
    // Draws every root into the sink (or aSink).
    void Render();
    void Render(IUIDrawSinkInterface& aSink);
    const UIFrameStats& LastFrameStats() const { return mStats; }

    // The topmost active widget that takes touches at a screen pixel, or null.
    UIWidget* HitTest(const Vector2& aPixel);
    // Positions every anchored rect now.
    void LayoutAll();
    // Starts baking the font pages every label under a root needs at its own size, and gives
    // every widget room for its geometry and text, and the walks room for every root shown
    // whole (run when a scene has loaded, so no race frame bakes, lays out, walks or fills into
    // new storage).
    void PrepareFonts();

    // About the event being delivered (or the last one).
    const Vector2& LastTouchPosition() const { return mLastTouchPosition; }
    int CurrentTouchId() const { return mCurrentTouchId; }
    GameObject* HoveredObject() const;
    GameObject* SelectedObject() const;
    void SetSelectedObject(GameObject* aObject);
    // Pixels a touch moves before it counts as a drag (and no longer clicks).
    float DragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(float aPixels) { mDragThreshold = aPixels; }

    // Calls aCall on every event handler of the object.
    template <class F> static void Notify(GameObject* aObject, F&& aCall);

    // Drops all input state (scene change, tests).
    void Reset();

private:
    // Uploads a picture the sink does not have yet (a font page expanded to RGBA).
    void Upload(IUIDrawSinkInterface& aSink, const UITextureSource& aTexture);

    struct TouchState
    {
        int mId = 0;
        Ref<GameObject> mPressed;
        Vector2 mStart;
        Vector2 mLast;
        bool mDragging = false;
        bool mIsMouse = false;
    };
    struct WalkBuffers;

    void Route(const UITouch& aTouch);
    static void FeedGestures(const UITouch& aTouch);
    TouchState* Find(int aId);
    static std::vector<IUIEventHandlerInterface*> Handlers(GameObject& aObject);

    int mScreenWidth = 1280;
    int mScreenHeight = 720;
    // Pages PrepareFonts asked for, uploaded to the draw sink once baked, before a widget
    // first draws with one.
    std::vector<std::pair<std::shared_ptr<UIFont>, int>> mPagesToUpload;
    // Widgets whose pictures are uploaded the same way (a hidden popup's atlas).
    std::vector<Ref<UIWidget>> mPicturesToUpload;
    std::shared_ptr<IUIDrawSinkInterface> mSink;
    std::vector<UITouch> mTouches;
    std::vector<UITouch> mRoutedTouches;
    std::unique_ptr<WalkBuffers> mWalk;
    std::vector<std::string> mTexts;
    std::vector<EUIKey> mKeys;
    std::vector<TouchState> mStates;
    Ref<GameObject> mHovered;
    Ref<GameObject> mSelected;
    Vector2 mLastTouchPosition;
    int mCurrentTouchId = -1;
    float mDragThreshold = 8.0f;
    std::int64_t mTweenFrame = -1;
    UIFrameStats mStats;
    std::vector<UIVertex> mVertices;
    std::vector<uint32_t> mIndices;
};

template <class F> void UISystem::Notify(GameObject* aObject, F&& aCall)
{
    if (!aObject)
        return;
    for (IUIEventHandlerInterface* handler : Handlers(*aObject))
        aCall(*handler);
}

} // namespace vel

/*
 * Runs the interface: queued touches, texts and keys go to the handlers on scene objects, tweens
 * advance, and the visible widgets of all live roots go to a draw sink in batches. Layout, hit
 * tests and drawing share one tree walk, Collect, which lists a root's widgets with their panel,
 * inherited alpha and draw key. Render sorts by that key and HitTest takes the greatest one, so
 * both agree on which widget is on top. The engine system added by Install handles input at the
 * start of a frame; drawing happens in the renderer's overlay hook or, without a renderer, in the
 * render step.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Headroom.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/math/Matrix4x4.h"
#include "engine/platform/Screen.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBindings.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIInputBridge.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISpriteBatchSink.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

// A panel met while walking a root: its depth, order and screen clip.
struct PanelEntry
{
    int mDepth = 0;
    bool mClipped = false;
    // Holds a meaningful rect only while mClipped is true.
    UIClipRect mClip;
};

// One visible widget. mPanel is an index into mPanels of the same Collection, and mAlpha is
// already multiplied by the alpha inherited from above.
struct WidgetEntry
{
    UIWidget* mWidget;
    int mPanel;
    UIDrawKey mKey;
    float mAlpha;
};

// Everything one root shows this frame, in tree order. Pointers live for one call only.
struct Collection
{
    std::vector<PanelEntry> mPanels;
    std::vector<WidgetEntry> mWidgets;
};

// Rects that don't meet give a size of zero, not a negative one: x ranges 0 to 100 and 150 to 200
// give x0 150, x1 100 and width 0. Render skips widgets whose panel has such a clip.
UIClipRect Intersect(const UIClipRect& aA, const UIClipRect& aB)
{
    const int x0 = std::max(aA.mX, aB.mX), y0 = std::max(aA.mY, aB.mY);
    const int x1 = std::min(aA.mX + aA.mWidth, aB.mX + aB.mWidth),
              y1 = std::min(aA.mY + aA.mHeight, aB.mY + aB.mHeight);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Usable(const Behaviour& aBehaviour)
{
    return aBehaviour.Enabled();
}

// Goes depth first, a parent before its children, so with aLayout set a parent's anchors are
// updated before its children's. aPanel must be a valid index into aOut.mPanels. An inactive
// object ends the walk for its whole subtree.
void Walk(Transform& aTransform, const UIRoot& aRoot, float aAlpha, int aPanel, Collection& aOut,
          bool aLayout)
{
    GameObject& object = *aTransform.GetGameObject();
    if (!object.ActiveSelf())
        return;
    // One pass over the components: the panel first, then the widgets in order. The kind bits
    // pick the toolkit's rects out without a cast per component.
    UIPanel* panelHere = nullptr;
    UIRect* firstRect = nullptr;
    for (const auto& component : object.Components())
    {
        Component* c = component.get();
        if ((c->KindBits() & UIRect::KIND_RECT) == 0)
            continue;
        auto* rect = static_cast<UIRect*>(c);
        // A disabled rect is passed over, but the object's children are still walked. Under a
        // disabled panel they belong to the nearest enabled panel above and escape the disabled
        // one's clip and alpha.
        if (rect->IsDestroyed() || !Usable(*rect))
            continue;
        if (!firstRect)
            firstRect = rect;
        if (!panelHere && (c->KindBits() & UIRect::KIND_PANEL) != 0)
            panelHere = static_cast<UIPanel*>(rect);
    }
    float alpha = aAlpha;
    int panel = aPanel;
    if (UIPanel* p = panelHere)
    {
        // Anchors must be settled here, before the world corners are read for the clip below.
        if (aLayout && p->AnchorsPending())
            p->UpdateAnchors();
        PanelEntry entry;
        entry.mDepth = p->Depth();
        // The parent's clip is copied out before the push_back below, which may move the array
        // this reference points into.
        const PanelEntry& parent = aOut.mPanels[static_cast<size_t>(aPanel)];
        entry.mClipped = parent.mClipped;
        entry.mClip = parent.mClip;
        if (p->Clips())
        {
            const auto corners = p->WorldCorners();
            // Clips are raster rects (top-left origin), as the draw sink takes them.
            const Vector2 a = aRoot.WorldToScreen(corners[1]);
            const Vector2 b = aRoot.WorldToScreen(corners[3]);
            const float screenHeight = aRoot.ScreenScale().mScreenHeight;
            // The y axis is turned over: on a screen 600 high, a panel from y 100 to y 300 starts
            // at raster row 600 - 300 = 300 and is 200 rows high. Taking min, max and abs makes
            // the result independent of which corner comes first.
            const UIClipRect clip{static_cast<int>(std::lround(std::min(a.x, b.x))),
                                  static_cast<int>(std::lround(screenHeight - std::max(a.y, b.y))),
                                  static_cast<int>(std::lround(std::abs(b.x - a.x))),
                                  static_cast<int>(std::lround(std::abs(b.y - a.y)))};
            // A nested clip can only narrow the one it inherits.
            entry.mClip = entry.mClipped ? Intersect(entry.mClip, clip) : clip;
            entry.mClipped = true;
        }
        alpha *= p->Alpha();
        // The index is taken before the push, so it names the new entry. Widgets on this object
        // and below it then belong to this panel.
        panel = static_cast<int>(aOut.mPanels.size());
        aOut.mPanels.push_back(entry);
    }
    if (firstRect)
    {
        for (const auto& component : object.Components())
        {
            Component* c = component.get();
            if ((c->KindBits() & UIRect::KIND_WIDGET) == 0)
                continue;
            auto* w = static_cast<UIWidget*>(c);
            if (w->IsDestroyed() || !Usable(*w))
                continue;
            if (aLayout && w->AnchorsPending())
                w->UpdateAnchors();
            const PanelEntry& entry = aOut.mPanels[static_cast<size_t>(panel)];
            // The last part is the number of widgets listed so far, so the first three get 0, 1
            // and 2 and no two keys in one collection are equal.
            UIDrawKey key{entry.mDepth, panel, w->Depth(), static_cast<int>(aOut.mWidgets.size())};
            aOut.mWidgets.push_back({w, panel, key, alpha * w->Alpha()});
        }
        // Children inherit the alpha of the first rect on this object.
        if (!panelHere)
            alpha *= firstRect->Alpha();
    }
    for (Transform* child : aTransform.Children())
        Walk(*child, aRoot, alpha, panel, aOut, aLayout);
}

// Fills aOut (its storage kept from the last walk) with what the root shows.
void Collect(UIRoot& aRoot, bool aLayout, Collection& aOut)
{
    aOut.mPanels.clear();
    aOut.mWidgets.clear();
    // Entry 0 has depth 0 and no clip. It serves widgets that are under no panel and gives the
    // first Walk call a parent entry to read.
    aOut.mPanels.push_back({});
    Walk(*aRoot.GetTransform(), aRoot, 1.0f, 0, aOut, aLayout);
}

// Keeps the order of UIRoot::All(), which HitTest and Render both rely on: a later root is drawn
// over an earlier one. The list holds plain pointers, so it is filled afresh before each use.
void LiveRoots(std::vector<UIRoot*>& aOut)
{
    ClearKeepingHeadroom(aOut, 16);
    for (const Ref<UIRoot>& ref : UIRoot::All())
    {
        UIRoot* root = ref.Get();
        if (root && root->Enabled() && root->GetGameObject()->ActiveInHierarchy())
            aOut.push_back(root);
    }
}

} // namespace

// The walks' lists, one set per kind of walk (a hit test may run while a layout's roots are
// held), kept from frame to frame.
struct UISystem::WalkBuffers
{
    std::vector<UIRoot*> mScreenRoots;
    std::vector<UIRoot*> mLayoutRoots;
    std::vector<UIRoot*> mHitRoots;
    std::vector<UIRoot*> mRenderRoots;
    Collection mLayout;
    Collection mHit;
    Collection mRender;
};

UISystem::UISystem() : mWalk(std::make_unique<WalkBuffers>()) {}

// Defined here because unique_ptr needs the complete WalkBuffers to delete it, and the type is
// completed just above.
UISystem::~UISystem() = default;

UISystem& UISystem::Instance()
{
    static UISystem sInstance;
    return sInstance;
}

void UISystem::SetScreenSize(int aWidth, int aHeight)
{
    // A size of zero or less becomes one pixel before it reaches the roots.
    mScreenWidth = std::max(1, aWidth);
    mScreenHeight = std::max(1, aHeight);
    LiveRoots(mWalk->mScreenRoots);
    for (UIRoot* root : mWalk->mScreenRoots)
        root->SetScreenSize(mScreenWidth, mScreenHeight);
}

GameObject* UISystem::HoveredObject() const
{
    return mHovered.Get();
}

GameObject* UISystem::SelectedObject() const
{
    return mSelected.Get();
}

void UISystem::SetSelectedObject(GameObject* aObject)
{
    GameObject* old = mSelected.Get();
    if (old == aObject)
        return;
    // The new selection is stored before anyone is told, so a handler that asks for SelectedObject
    // already gets the new one. The old object hears first, then the new one.
    mSelected = aObject ? Ref<GameObject>(aObject) : Ref<GameObject>();
    Notify(old, [](IUIEventHandlerInterface& aHandler) { aHandler.OnUISelect(false); });
    Notify(aObject, [](IUIEventHandlerInterface& aHandler) { aHandler.OnUISelect(true); });
}

// Drops queued input, touch states, hover and selection without calling any handler, so no object
// gets a release or a deselect from here.
void UISystem::Reset()
{
    mTouches.clear();
    mTexts.clear();
    mKeys.clear();
    mStates.clear();
    mHovered = Ref<GameObject>();
    mSelected = Ref<GameObject>();
    mCurrentTouchId = -1;
    mTweenFrame = -1;
}

void UISystem::LayoutAll()
{
    LiveRoots(mWalk->mLayoutRoots);
    for (UIRoot* root : mWalk->mLayoutRoots)
    {
        root->SetScreenSize(mScreenWidth, mScreenHeight);
        // The walk is run for its side effect, updating pending anchors; the collected list isn't
        // read afterwards.
        Collect(*root, true, mWalk->mLayout);
    }
}

namespace
{

// Ties the interface to the engine's frame steps. It keeps the scene handler's id so that
// OnShutdown can take the handler off again.
class UIEngineSystem : public IEngineSystemInterface
{
public:
    UIEngineSystem()
    {
        mSceneLoaded = SceneManager::OnSceneLoaded().Add([](Scene&) { UISystem::Instance().PrepareFonts(); });
    }
    void OnBeginFrame() override
    {
        UISystem& ui = UISystem::Instance();
        // Without a renderer the size last given to SetScreenSize stays in force.
        if (RenderSystem::Instance())
            ui.SetScreenSize(Screen::Width(), Screen::Height());
        // Pump comes first because ProcessInput empties the queues: input the bridge queues here
        // is handled in this same frame.
        mBridge.Pump(ui);
        ui.ProcessInput();
    }
    void OnRender() override
    {
        // With a renderer the overlay hook draws; headless, the sink set on the system does.
        UISystem& ui = UISystem::Instance();
        ui.RunTweensOnce();
        if (!RenderSystem::Instance())
            ui.Render();
    }
    void OnShutdown() override
    {
        // The hook holds the sink through its capture, so an empty hook lets go of it and lets a
        // later Install set a new one.
        if (RenderSystem* renderer = RenderSystem::Instance())
            renderer->SetOverlayHook({});
        SceneManager::OnSceneLoaded().Remove(mSceneLoaded);
        UISystem::Instance().Reset();
        TweenManager::Instance().Clear();
        Gestures::Instance().Reset();
        mBridge.Reset();
    }

private:
    UIInputBridge mBridge;
    Event<Scene&>::HandlerId mSceneLoaded{};
};

} // namespace

// May be called once per scene: the engine system and the overlay hook are each added only if they
// aren't there yet.
void UISystem::Install()
{
    UIBindings::Register();
    if (!Engine::Instance().GetSystem<UIEngineSystem>())
        Engine::Instance().AddSystem(std::make_shared<UIEngineSystem>());
    // One sink for the renderer's life: a new one would upload (and paint again) every picture
    // and text page the interface has, each time a scene installs it.
    if (RenderSystem* renderer = RenderSystem::Instance(); renderer && !renderer->HasOverlayHook())
    {
        auto sink = std::make_shared<UISpriteBatchSink>();
        renderer->SetOverlayHook(
            [sink](SpriteBatch& aBatch)
            {
                UISystem& ui = UISystem::Instance();
                ui.SetScreenSize(Screen::Width(), Screen::Height());
                ui.RunTweensOnce();
                // The sink draws only while it has a target, and the batch belongs to this one
                // call, so the target is set just around Render.
                sink->SetTarget(&aBatch);
                ui.Render(*sink);
                sink->SetTarget(nullptr);
            });
    }
}

void UISystem::PrepareFonts()
{
    constexpr std::size_t MIN_RESERVED_CHARACTERS = 16;
    // Every label of every root, shown or not, at its own size: a results screen or a popup
    // shown mid-race then finds its page baked. The pages of one font bake side by side.
    std::vector<std::pair<std::shared_ptr<UIFont>, std::vector<int>>> wanted;
    // The walks' lists get room for a root with everything shown (a results screen after the
    // race's HUD).
    std::size_t panels = 0;
    std::size_t widgets = 0;
    for (const Ref<UIRoot>& ref : UIRoot::All())
    {
        UIRoot* root = ref.Get();
        if (!root || !root->GetGameObject())
            continue;
        // The screen size comes first because pixels per unit depend on it, and they decide the
        // size at which each label's page is baked.
        root->SetScreenSize(mScreenWidth, mScreenHeight);
        const float ppu = root->ScreenScale().PixelsPerUnit();
        // The extra one is for the entry without a panel that Collect puts at the front.
        panels = std::max(panels, root->GetGameObject()->GetComponentsInChildren<UIPanel>(true).size() + 1);
        // Room for a sliced sprite's nine quads in every widget not filled yet.
        const std::vector<UIWidget*> all = root->GetGameObject()->GetComponentsInChildren<UIWidget>(true);
        widgets = std::max(widgets, all.size());
        for (UIWidget* widget : all)
        {
            widget->ReserveGeometry(9);
            if (widget->Texture().mKey != 0)
                mPicturesToUpload.emplace_back(widget);
        }
        for (UILabel* label : root->GetGameObject()->GetComponentsInChildren<UILabel>(true))
        {
            // A label first shown mid-race (a popup, a results line, a toast) lays out into
            // storage it has.
            label->ReserveText(std::max<std::size_t>(label->Text().size(), MIN_RESERVED_CHARACTERS));
            const std::shared_ptr<UIFont>& font = label->Font();
            if (!font)
                continue;
            // Sizes are gathered per font, so each font gets a single BakePages call with all the
            // sizes its labels need.
            auto entry = std::find_if(wanted.begin(), wanted.end(),
                                      [&](const auto& aEntry) { return aEntry.first == font; });
            if (entry == wanted.end())
                entry = wanted.insert(wanted.end(), {font, {}});
            entry->second.push_back(label->PixelSizeAt(ppu));
        }
    }
    // A collection holds one root at a time, so the largest root sets the room: roots with 40 and
    // 120 widgets need 120, not 160.
    for (Collection* walk : {&mWalk->mLayout, &mWalk->mHit, &mWalk->mRender})
    {
        walk->mPanels.reserve(panels);
        walk->mWidgets.reserve(widgets);
    }
    for (auto& [font, sizes] : wanted)
    {
        font->BakePages(sizes);
        // Baking needs no sink; the upload waits in this list until the next Render has one.
        for (int size : sizes)
            mPagesToUpload.emplace_back(font, size);
    }
}

void UISystem::RunTweensOnce()
{
    // The renderer's hook and the system's render step both ask; one frame runs once.
    const std::int64_t frame = Time::FrameCount();
    if (frame == mTweenFrame)
        return;
    mTweenFrame = frame;
    RunTweens(Time::UnscaledDeltaTime());
}

// Steps input and tweens with the caller's own time. It neither checks nor sets mTweenFrame, so in
// a frame where RunTweensOnce also runs the tweens advance twice.
void UISystem::Update(float aUnscaledDeltaTime)
{
    ProcessInput();
    RunTweens(aUnscaledDeltaTime);
}

void UISystem::RunTweens(float aUnscaledDeltaTime)
{
    TweenManager::Instance().Update(aUnscaledDeltaTime);
}

void UISystem::ProcessInput()
{
    // Hit tests walk without layout, so anchors have to be up to date before the first touch is
    // routed. Touches go before texts and keys: a press that selects an object makes it the
    // receiver of text typed in the same frame.
    LayoutAll();
    // Touches queued while routing wait for the next frame; both lists keep their storage.
    std::vector<UITouch>& touches = mRoutedTouches;
    touches.swap(mTouches);
    for (const UITouch& touch : touches)
    {
        Route(touch);
        FeedGestures(touch);
    }
    touches.clear();
    std::vector<std::string> texts;
    // Swapped into a local list so that a handler can queue more text without disturbing the loop;
    // that text waits for the next call. The selection is read again for each entry, so a handler
    // that moves it redirects the rest.
    texts.swap(mTexts);
    for (const std::string& text : texts)
        Notify(mSelected.Get(), [&](IUIEventHandlerInterface& aHandler) { aHandler.OnUIText(text); });
    std::vector<EUIKey> keys;
    keys.swap(mKeys);
    for (EUIKey key : keys)
        Notify(mSelected.Get(), [&](IUIEventHandlerInterface& aHandler) { aHandler.OnUIKey(key); });
}

// Returns the topmost raycast target under a pixel, or null. Alpha plays no part: a widget faded
// to nothing still takes touches, though Render skips it.
UIWidget* UISystem::HitTest(const Vector2& aPixel)
{
    UIWidget* best = nullptr;
    UIDrawKey bestKey;
    int bestRoot = -1;
    std::vector<UIRoot*>& roots = mWalk->mHitRoots;
    LiveRoots(roots);
    Collection& collection = mWalk->mHit;
    // Roots are visited from first to last, so a hit in a later root replaces the best so far
    // whatever its key. Keys decide only between widgets of one root.
    for (size_t r = 0; r < roots.size(); ++r)
    {
        UIRoot& root = *roots[r];
        const Vector2 rootPoint = root.ScreenToRoot(aPixel);
        const Vector3 world = root.RootToWorld({rootPoint.x, rootPoint.y, 0});
        Collect(root, false, collection);
        for (const WidgetEntry& entry : collection.mWidgets)
        {
            UIWidget& w = *entry.mWidget;
            if (!w.RaycastTarget() || !w.ContainsWorldPoint(world))
                continue;
            const PanelEntry& panel = collection.mPanels[static_cast<size_t>(entry.mPanel)];
            if (panel.mClipped)
            {
                const UIClipRect& c = panel.mClip;
                // Touch pixels count from the bottom and clips from the top: on a screen 600 high,
                // y 450 becomes 150.
                const float y = root.ScreenScale().mScreenHeight - aPixel.y;
                // The right and bottom edges are outside: a clip at x 10 with width 20 takes 10 up
                // to but not including 30, so clips side by side never share a pixel.
                if (aPixel.x < c.mX || y < c.mY || aPixel.x >= c.mX + c.mWidth || y >= c.mY + c.mHeight)
                    continue;
            }
            // Later roots draw over earlier ones.
            if (!best || static_cast<int>(r) > bestRoot || bestKey < entry.mKey)
            {
                best = &w;
                bestKey = entry.mKey;
                bestRoot = static_cast<int>(r);
            }
        }
    }
    return best;
}

// The pointer leads into mStates and holds only until that vector grows or shrinks.
UISystem::TouchState* UISystem::Find(int aId)
{
    auto it = std::find_if(mStates.begin(), mStates.end(),
                           [&](const TouchState& aState) { return aState.mId == aId; });
    return it == mStates.end() ? nullptr : &*it;
}

std::vector<IUIEventHandlerInterface*> UISystem::Handlers(GameObject& aObject)
{
    std::vector<IUIEventHandlerInterface*> out;
    for (Component* component : aObject.GetComponents<Component>())
    {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        // Disabled behaviours get no events. A component that isn't a Behaviour has no such switch
        // and is always asked.
        if (behaviour && !behaviour->Enabled())
            continue;
        if (auto* handler = dynamic_cast<IUIEventHandlerInterface*>(component))
            out.push_back(handler);
    }
    return out;
}

void UISystem::FeedGestures(const UITouch& aTouch)
{
    Gestures& gestures = Gestures::Instance();
    const auto now = static_cast<float>(Time::RealtimeSinceStartup());
    const Vector2& p = aTouch.mPosition;
    switch (aTouch.mPhase)
    {
    case EUITouchPhase::eBegan:
        gestures.Began(aTouch.mId, p.x, p.y, now, aTouch.mIsMouse);
        break;
    case EUITouchPhase::eMoved:
        gestures.Moved(aTouch.mId, p.x, p.y, now);
        break;
    case EUITouchPhase::eEnded:
        gestures.Ended(aTouch.mId, p.x, p.y, now);
        break;
    case EUITouchPhase::eCancelled:
        gestures.Cancelled(aTouch.mId);
        break;
    case EUITouchPhase::eHover:
        break;
    }
}

// Turns one touch into handler calls. The object under the press is kept in the touch's state and
// receives the drags and the release even when the pointer has left it. The phases call Route
// again for a missing cancel or a last move, so each touch id goes through one orderly sequence.
void UISystem::Route(const UITouch& aTouch)
{
    mLastTouchPosition = aTouch.mPosition;
    mCurrentTouchId = aTouch.mId;
    auto objectAt = [this](const Vector2& aPixel) -> GameObject*
    {
        UIWidget* hit = HitTest(aPixel);
        return hit ? hit->GetGameObject() : nullptr;
    };
    auto setHover = [this](GameObject* aObject)
    {
        GameObject* old = mHovered.Get();
        if (old == aObject)
            return;
        // Stored before the calls, as in SetSelectedObject, and an unchanged object returns early,
        // so handlers hear of changes only.
        mHovered = aObject ? Ref<GameObject>(aObject) : Ref<GameObject>();
        Notify(old, [](IUIEventHandlerInterface& aHandler) { aHandler.OnUIHover(false); });
        Notify(aObject, [](IUIEventHandlerInterface& aHandler) { aHandler.OnUIHover(true); });
    };

    switch (aTouch.mPhase)
    {
    case EUITouchPhase::eHover:
        // While this id is pressed, hover events leave the hovered object as it is.
        if (!Find(aTouch.mId))
            setHover(objectAt(aTouch.mPosition));
        break;
    case EUITouchPhase::eBegan:
    {
        // A second press of an id that is still down first cancels the old one, which keeps one
        // state per id and gives the old object its release.
        if (Find(aTouch.mId))
            Route({aTouch.mId, aTouch.mPosition, EUITouchPhase::eCancelled, aTouch.mIsMouse});
        GameObject* target = objectAt(aTouch.mPosition);
        TouchState state;
        state.mId = aTouch.mId;
        state.mPressed = target ? Ref<GameObject>(target) : Ref<GameObject>();
        state.mStart = state.mLast = aTouch.mPosition;
        state.mIsMouse = aTouch.mIsMouse;
        mStates.push_back(state);
        setHover(target);
        Notify(target, [](IUIEventHandlerInterface& aHandler) { aHandler.OnUIPress(true); });
        SetSelectedObject(target);
        break;
    }
    case EUITouchPhase::eMoved:
    {
        TouchState* state = Find(aTouch.mId);
        if (!state)
            break;
        const Vector2 delta = aTouch.mPosition - state->mLast;
        state->mLast = aTouch.mPosition;
        GameObject* pressed = state->mPressed.Get();
        // The first drag carries the whole way from the start, so the distance below the threshold
        // isn't lost. With a threshold of 10, a touch from x 100 to 106 sends nothing, at 112 it
        // sends a drag start and a drag of 12, and at 115 a drag of 3.
        if (!state->mDragging && (aTouch.mPosition - state->mStart).Magnitude() >= mDragThreshold)
        {
            state->mDragging = true;
            Notify(pressed, [](IUIEventHandlerInterface& aHandler) { aHandler.OnUIDragStart(); });
            const Vector2 total = aTouch.mPosition - state->mStart;
            Notify(pressed, [&](IUIEventHandlerInterface& aHandler) { aHandler.OnUIDrag(total); });
        }
        else if (state->mDragging && (delta.x != 0 || delta.y != 0))
            Notify(pressed, [&](IUIEventHandlerInterface& aHandler) { aHandler.OnUIDrag(delta); });
        // A mouse pressed over empty space still updates hover as it moves; one that pressed an
        // object leaves hover alone until release.
        if (state->mIsMouse && !pressed)
            setHover(objectAt(aTouch.mPosition));
        break;
    }
    case EUITouchPhase::eEnded:
    case EUITouchPhase::eCancelled:
    {
        TouchState* found = Find(aTouch.mId);
        if (!found)
            break;
        // A release at a new place is first routed as a move. That step can pass the drag
        // threshold, and then the touch ends as a drag and not as a click.
        if (aTouch.mPhase == EUITouchPhase::eEnded && aTouch.mPosition != found->mLast)
        {
            Route({aTouch.mId, aTouch.mPosition, EUITouchPhase::eMoved, aTouch.mIsMouse});
            found = Find(aTouch.mId);
        }
        // The state is copied and removed before any handler runs, so handlers already find this
        // id released, and the copy stays valid after the erase.
        const TouchState state = *found;
        std::erase_if(mStates, [&](const TouchState& aState) { return aState.mId == aTouch.mId; });
        GameObject* pressed = state.mPressed.Get();
        if (state.mDragging)
            Notify(pressed, [](IUIEventHandlerInterface& aHandler) { aHandler.OnUIDragEnd(); });
        Notify(pressed, [](IUIEventHandlerInterface& aHandler) { aHandler.OnUIPress(false); });
        // A click needs a real end, no drag and the same object still on top under the pointer. A
        // cancelled touch gets the release but no click, as does one that slid onto a neighbour
        // within the threshold.
        if (aTouch.mPhase == EUITouchPhase::eEnded && pressed && !state.mDragging &&
            objectAt(aTouch.mPosition) == pressed)
            Notify(state.mPressed.Get(), [](IUIEventHandlerInterface& aHandler) { aHandler.OnUIClick(); });
        // A mouse still points at something after release, a finger doesn't, so a finger's release
        // clears hover.
        setHover(state.mIsMouse ? objectAt(aTouch.mPosition) : nullptr);
        break;
    }
    }
}

void UISystem::Render()
{
    if (mSink)
        Render(*mSink);
}

void UISystem::Upload(IUIDrawSinkInterface& aSink, const UITextureSource& aTexture)
{
    // Key 0 means no texture. The check for a known key comes before any pixels are asked for,
    // since Pixels() may have to paint or bake a released picture again.
    if (aTexture.mKey == 0 || aSink.HasTexture(aTexture.mKey))
        return;
    const uint8_t* pixels = aTexture.mPage != nullptr    ? aTexture.mPage->Pixels()
                            : aTexture.mAtlas != nullptr ? aTexture.mAtlas->Pixels().data()
                                                         : aTexture.mRgba;
    if (pixels == nullptr)
        return;
    if (!aTexture.mAlphaOnly)
    {
        aSink.UploadTexture(aTexture.mKey, aTexture.mWidth, aTexture.mHeight, pixels);
        // An atlas with a recipe is painted again should another sink or device need it.
        if (aTexture.mAtlas != nullptr)
            aTexture.mAtlas->ReleasePixels();
        return;
    }
    aSink.UploadAlphaTexture(aTexture.mKey, aTexture.mWidth, aTexture.mHeight, pixels);
    // The sink holds the page now; the font bakes it again should another sink or device need it.
    if (aTexture.mPage != nullptr)
        aTexture.mPage->ReleasePixels();
}

void UISystem::Render(IUIDrawSinkInterface& aSink)
{
    mStats = {};
    aSink.BeginFrame(mScreenWidth, mScreenHeight);
    std::erase_if(
        mPagesToUpload,
        [&](const std::pair<std::shared_ptr<UIFont>, int>& aWanted)
        {
            // A page that isn't baked yet stays in the list and is tried again on the next Render.
            if (!aWanted.first->HasPage(aWanted.second))
                return false;
            const UIFontPage& page = aWanted.first->Page(aWanted.second);
            Upload(aSink, {page.mTextureKey, page.mWidth, page.mHeight, page.mAlpha.data(), true, &page});
            return true;
        });
    for (const Ref<UIWidget>& ref : mPicturesToUpload)
        if (UIWidget* widget = ref.Get())
            Upload(aSink, widget->Texture());
    mPicturesToUpload.clear();
    LiveRoots(mWalk->mRenderRoots);
    Collection& collection = mWalk->mRender;
    for (UIRoot* root : mWalk->mRenderRoots)
    {
        root->SetScreenSize(mScreenWidth, mScreenHeight);
        // Layout runs again here because tweens and handlers may have moved things since
        // ProcessInput.
        Collect(*root, true, collection);
        // Keys are unique (they hold the tree order), so a plain sort keeps ties as they came.
        std::sort(collection.mWidgets.begin(), collection.mWidgets.end(),
                  [](const WidgetEntry& aA, const WidgetEntry& aB) { return aA.mKey < aB.mKey; });
        const UIScreenScale& scale = root->ScreenScale();
        const UIFillContext context{scale.PixelsPerUnit()};
        // Takes out the root's own transform, so that positions below are in root units around the
        // screen's centre.
        const Matrix4x4 rootInverse = root->GetTransform()->LocalToWorldMatrix().Inverse();

        uint64_t batchKey = 0;
        int batchPanel = -1;
        // Sends the gathered triangles as one draw call. It must run before batchKey and
        // batchPanel change, as it reads both. With nothing gathered it returns at once, so the
        // starting panel of -1 is never used as an index.
        auto flush = [&]()
        {
            if (mIndices.empty())
                return;
            const PanelEntry& panel = collection.mPanels[static_cast<size_t>(batchPanel)];
            UIDrawBatch batch;
            batch.mTextureKey = batchKey;
            batch.mVertices = mVertices.data();
            batch.mVertexCount = static_cast<uint32_t>(mVertices.size());
            batch.mIndices = mIndices.data();
            batch.mIndexCount = static_cast<uint32_t>(mIndices.size());
            batch.mClipped = panel.mClipped;
            batch.mClip = panel.mClip;
            batch.mDepth = panel.mDepth;
            aSink.Draw(batch);
            ++mStats.mDrawCalls;
            mStats.mTriangles += static_cast<int>(mIndices.size() / 3);
            // Room for a batch of a few hundred glyphs however small the batches so far.
            ClearKeepingHeadroom(mVertices, 2048);
            ClearKeepingHeadroom(mIndices, 3072);
        };

        for (const WidgetEntry& entry : collection.mWidgets)
        {
            if (entry.mAlpha <= 0.001f)
                continue;
            const PanelEntry& panel = collection.mPanels[static_cast<size_t>(entry.mPanel)];
            if (panel.mClipped && (panel.mClip.mWidth <= 0 || panel.mClip.mHeight <= 0))
                continue;
            UIWidget& widget = *entry.mWidget;
            const UIGeometry& geometry = widget.Geometry(context);
            if (geometry.Empty())
                continue;
            const UITextureSource texture = widget.Texture();
            // A new batch starts when the texture or the panel changes. Sorting by depth comes
            // first, so textures A, A, B, A in one panel cost three draw calls.
            if (texture.mKey != batchKey || entry.mPanel != batchPanel)
            {
                flush();
                batchKey = texture.mKey;
                batchPanel = entry.mPanel;
            }
            // The batch is drawn by a later flush, so uploading here still puts the picture in the
            // sink in time.
            Upload(aSink, texture);
            ++mStats.mWidgets;

            // Root space to pixels; the widget's top-left corner is snapped to a whole pixel
            // so that text and sprite edges stay crisp.
            const Matrix4x4 m = rootInverse * widget.GetTransform()->LocalToWorldMatrix();
            const float ppu = scale.PixelsPerUnit();
            // Root space has its origin at the screen's centre with y up; pixels here start at the
            // top left with y down, hence the half sizes and the minus sign.
            const float ox = scale.mScreenWidth * 0.5f, oy = scale.mScreenHeight * 0.5f;
            const Rect r = widget.LocalRect();
            const Vector3 corner = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
            const float cx = ox + corner.x * ppu, cy = oy - corner.y * ppu;
            // One shift serves all the widget's vertices, so its size and shape don't change: a
            // corner at 100.4, 50.7 moves everything by -0.4 and +0.3.
            const float sx = std::round(cx) - cx, sy = std::round(cy) - cy;
            // A widget's indices count from its own first vertex. With 4 vertices already in the
            // batch, its 0, 1, 2 become 4, 5, 6, so the base is read before any are added.
            const auto base = static_cast<uint32_t>(mVertices.size());
            for (const UIVertex& v : geometry.mVertices)
            {
                const Vector3 p = m.MultiplyPoint3x4({v.mX, v.mY, 0});
                // Works on a copy, so the alpha and the shift never build up in the widget's own
                // geometry.
                UIVertex out = v;
                out.mX = ox + p.x * ppu + sx;
                out.mY = oy - p.y * ppu + sy;
                out.mA *= entry.mAlpha;
                mVertices.push_back(out);
            }
            for (uint32_t index : geometry.mIndices)
                mIndices.push_back(base + index);
        }
        // Sends the root's last batch while the collection still holds its panels; the next root's
        // Collect overwrites them.
        flush();
    }
    aSink.EndFrame();
}

} // namespace vel

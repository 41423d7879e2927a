// A screen of 500 widgets with 100 labels: layout, hit test and draw cost per frame, and the
// draw calls it takes (batched by atlas and panel). Figures only; nothing fails on a time.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace vel;

// Counts what the renderer would be asked to do.
class CountingSink : public IUIDrawSinkInterface
{
public:
    // Only the call count starts again with each frame; the texture keys are kept, as uploaded
    // textures outlive a frame.
    void BeginFrame(int, int) override { mCalls = 0; }
    // Remembers the key and ignores the pixels. From then on HasTexture answers true for it, so a
    // caller that asks first need not upload again.
    void UploadTexture(uint64_t aKey, int, int, const uint8_t*) override { mKeys.push_back(aKey); }
    bool HasTexture(uint64_t aKey) const override
    {
        return std::find(mKeys.begin(), mKeys.end(), aKey) != mKeys.end();
    }
    void Draw(const UIDrawBatch&) override { ++mCalls; }
    void EndFrame() override {}
    int mCalls = 0;
    std::vector<uint64_t> mKeys;
};

// Ten panels, each with 40 sprites (some buttons) and 10 labels: 500 widgets, 100 labels.
void BuildScreen()
{
    // Clears what an earlier benchmark left behind, so that each one measures the same screen and
    // not several on top of each other.
    Engine::Instance().Shutdown();
    UISystem::Instance().Reset();
    UISystem::Instance().SetScreenSize(1280, 720);
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();
    UISystem::Instance().SetScreenSize(1280, 720);
    UIAtlasBuilder builder;
    builder.AddSolid("white");
    builder.AddRoundedBox("box", 32, 8, 0xffffffff, 0x000000ff, 2);
    const auto atlas = builder.Build();
    for (int p = 0; p < 10; ++p)
    {
        GameObject* panelObject = GameObject::Create("panel", root->GetTransform());
        auto* panel = panelObject->AddComponent<UIPanel>();
        panel->SetDepth(p);
        // Two rows of five panels: x runs from -576 to 576 in steps of 288, with panels 0 to 4 at
        // y 180 and 5 to 9 at -180.
        panelObject->GetTransform()->SetLocalPosition(
            {-576.0f + (p % 5) * 288.0f, p < 5 ? 180.0f : -180.0f, 0});
        for (int i = 0; i < 40; ++i)
        {
            GameObject* object = GameObject::Create("sprite", panelObject->GetTransform());
            // Eight columns and five rows: sprite 39 is in column 7 and row 4, at (118, 90). At 30
            // by 50 in cells of 34 by 60, the sprites do not overlap one another.
            object->GetTransform()->SetLocalPosition(
                {-120.0f + (i % 8) * 34.0f, -150.0f + (i / 8) * 60.0f, 0});
            auto* sprite = object->AddComponent<UISprite>();
            sprite->SetAtlas(atlas);
            sprite->SetSpriteName(i % 2 ? "box" : "white");
            sprite->SetType(i % 2 ? EUISpriteType::eSliced : EUISpriteType::eSimple);
            sprite->SetDimensions(30, 50);
            sprite->SetDepth(i);
            // Every fourth sprite is a button, ten per panel and 100 in all. Their indices are
            // even, so they all fall on the plain "white" sprites.
            if (i % 4 == 0)
                object->AddComponent<UIButton>();
        }
        for (int i = 0; i < 10; ++i)
        {
            GameObject* object = GameObject::Create("label", panelObject->GetTransform());
            object->GetTransform()->SetLocalPosition({0, -140.0f + i * 30.0f, 0});
            auto* label = object->AddComponent<UILabel>();
            label->SetDimensions(260, 28);
            label->SetFontSize(20);
            // Above the sprites' depths of 0 to 39, so the labels lie in front of them within the
            // panel.
            label->SetDepth(100);
            // The texts all differ, since i * 37 stays below 1,000: panel 3, label 2 shows 3074.
            // Colour markup and letters outside ASCII are included so that the labels exercise
            // both.
            label->SetText("Score [ffcc00]" + std::to_string(p * 1000 + i * 37) + "[-] Işık Ёж");
        }
    }
}

void BM_Layout(benchmark::State& aState)
{
    BuildScreen();
    for (auto _ : aState)
    {
        // Anchors are updated before the layout in each pass, so the figure is the cost of the two
        // together.
        UIRoot::BroadcastUpdateAnchorsAll();
        UISystem::Instance().LayoutAll();
    }
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& aState)
{
    BuildScreen();
    float x = 0;
    for (auto _ : aState)
    {
        benchmark::DoNotOptimize(UISystem::Instance().HitTest({x, 200}));
        // Sweeps the point across the screen in steps of 7 at a fixed height, so that the figure
        // averages 184 positions, from 0 to 1281, and not one lucky or costly spot.
        x = x > 1280 ? 0 : x + 7;
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_Draw(benchmark::State& aState)
{
    BuildScreen();
    CountingSink sink;
    UISystem::Instance().Render(sink); // glyph pages and geometry are built once
    for (auto _ : aState)
        UISystem::Instance().Render(sink);
    // These are the figures of the last frame alone, not sums over the iterations.
    const UIFrameStats stats = UISystem::Instance().LastFrameStats();
    aState.counters["widgets"] = stats.mWidgets;
    aState.counters["draw_calls"] = stats.mDrawCalls;
    aState.counters["triangles"] = stats.mTriangles;
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);

void BM_DrawChangingLabels(benchmark::State& aState)
{
    BuildScreen();
    CountingSink sink;
    // The first draw is made outside the timing, so the loop shows the cost of changed labels and
    // not that of building the whole screen.
    UISystem::Instance().Render(sink);
    std::vector<UILabel*> labels;
    int frame = 0;
    for (auto _ : aState)
    {
        // Finding the labels and setting their texts is not timed; what Render has to do because
        // of the change is.
        aState.PauseTiming();
        labels.clear();
        for (const Ref<UIRoot>& root : UIRoot::All())
            if (UIRoot* r = root.Get())
                labels = r->GetGameObject()->GetComponentsInChildren<UILabel>();
        // BuildScreen makes one root with 100 labels, so a step of ten picks ten of them.
        for (size_t i = 0; i < labels.size(); i += 10) // ten labels change per frame
            labels[i]->SetText("Score " + std::to_string(frame));
        // Makes the next text different from the last, so the chosen labels really change in each
        // frame.
        ++frame;
        aState.ResumeTiming();
        UISystem::Instance().Render(sink);
    }
}
BENCHMARK(BM_DrawChangingLabels)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

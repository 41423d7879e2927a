/*
 * Builds one interface that shows the widget kinds side by side and draws it in three ways. The
 * software canvas result is halved and compared with a golden, the renderer's frame is compared
 * with the canvas pixel by pixel, and a headless run checks the frame's counts. Sprites come from
 * an atlas made in SetUp, and Box and Text create most of the widgets that the other helpers and
 * Build put together. After Build a test lays the interface out, through LayoutAll or Step, before
 * it draws.
 */
#include "support/GoldenImage.h"
#include "support/UIFixture.h"

#include "engine/render/renderer/RenderSystem.h"
#include "engine/render/renderer/Screenshot.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISoftwareCanvas.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vel
{

namespace
{

// The widget gallery: every kind of widget at 1280 x 720, labels in the game's languages.
// The golden picture (tests/render/golden/ui-gallery.png) is the gallery at half size;
// regenerate it with
//   VELOCITRA_UPDATE_GOLDEN=1 build/asan/tests/test_render_ui --gtest_filter='UIGallery*'
class UIGallery : public test::UIFixture
{
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        // The names given here are the ones Box looks up, so renaming a sprite means changing the
        // calls in Build and the helpers too.
        UIAtlasBuilder builder;
        builder.AddSolid("white");
        builder.AddRoundedBox("button", 48, 12, 0xffffffff, 0x9aa4b4ff, 3);
        builder.AddRoundedBox("panel", 48, 14, 0x1d2230f0, 0x3b4660ff, 2);
        builder.AddRoundedBox("check", 32, 6, 0x2a3142ff, 0xc8d0e0ff, 2);
        builder.AddCircle("disc", 96);
        builder.AddCircle("knob", 28);
        builder.AddChecker("stripes", 16, 8, 0x3a4358ff, 0x2f374aff);
        mAtlas = builder.Build();
    }

    // A null parent means the root. The full-screen background sits at 0, 0, so for nodes under
    // the root x runs from -640 to 640 and y from -360 to 360.
    GameObject* Node(const std::string& aName, Transform* aParent, float aX, float aY)
    {
        GameObject* object = GameObject::Create(aName, aParent ? aParent : RootTransform());
        object->GetTransform()->SetLocalPosition({aX, aY, 0});
        return object;
    }

    // The sprite's name also names the node. A child's position counts from its parent, but its
    // depth is given in full, as with 11 for a caption on a button at 10.
    UISprite* Box(const std::string& aSprite, Transform* aParent, float aX, float aY, int aW, int aH,
                  const Color& aColor, int aDepth, EUISpriteType aType = EUISpriteType::eSliced)
    {
        auto* sprite = Node(aSprite, aParent, aX, aY)->AddComponent<UISprite>();
        sprite->SetAtlas(mAtlas);
        sprite->SetSpriteName(aSprite);
        sprite->SetType(aType);
        sprite->SetDimensions(aW, aH);
        sprite->SetColor(aColor);
        sprite->SetDepth(aDepth);
        return sprite;
    }

    // The label grows with its text, so aX and aY place the pivot: the left middle by default, the
    // centre for captions.
    UILabel* Text(const std::string& aText, Transform* aParent, float aX, float aY, int aSize, int aDepth,
                  EUIPivot aPivot = EUIPivot::eLeft, EUITextAlignment aAlignment = EUITextAlignment::eLeft)
    {
        auto* label = Node("label", aParent, aX, aY)->AddComponent<UILabel>();
        label->SetPivot(aPivot);
        label->SetAlignment(aAlignment);
        label->SetOverflow(EUILabelOverflow::eResizeFreely);
        label->SetFontSize(aSize);
        label->SetText(aText);
        label->SetDepth(aDepth);
        return label;
    }

    UIButton* Button(const std::string& aCaption, float aX, float aY, const Color& aColor)
    {
        UISprite* back = Box("button", nullptr, aX, aY, 180, 52, aColor, 10);
        Text(aCaption, back->GetTransform(), 0, 0, 24, 11, EUIPivot::eCenter, EUITextAlignment::eCenter)
            ->SetColor({0.08f, 0.09f, 0.12f, 1});
        // The button sits on the sprite's own object, and the zero duration lets a colour change
        // show at once, with no half-faded picture.
        auto* button = back->GetGameObject()->AddComponent<UIButton>();
        button->SetDuration(0);
        return button;
    }

    UIToggle* Toggle(const std::string& aCaption, float aX, float aY, int aGroup, bool aOn)
    {
        UISprite* back = Box("check", nullptr, aX, aY, 32, 32, Color::White(), 10);
        UISprite* mark = Box("white", back->GetTransform(), 0, 0, 16, 16, {0.35f, 0.85f, 0.45f, 1}, 11,
                             EUISpriteType::eSimple);
        Text(aCaption, back->GetTransform(), 28, 0, 22, 11);
        auto* toggle = back->GetGameObject()->AddComponent<UIToggle>();
        toggle->SetGroup(aGroup);
        toggle->SetActiveSprite(mark);
        toggle->SetValue(aOn, false);
        return toggle;
    }

    void Build()
    {
        Box("stripes", nullptr, 0, 0, 1280, 720, Color::White(), 0, EUISpriteType::eTiled);
        Text("Velocitra widget gallery", nullptr, -600, 320, 34, 5)->SetEffect(EUILabelEffect::eShadow);

        // Labels in the game's languages, on a panel.
        Box("panel", nullptr, -315, 100, 610, 380, Color::White(), 1);
        // The lines hold letters outside ASCII, such as ğ, ß, Œ and Щ, so a glyph the font lacks
        // shows up in the picture.
        const char* lines[] = {
            "English: Choose your car and hit the road!",
            "Türkçe: Arabanı seç ve yola çık! IŞIK ığüşöç",
            "Deutsch: Wähle dein Auto, die Straße ruft! Größe",
            "Français: Choisis ta voiture, c'est parti ! Œuvre",
            "Español: ¡Elige tu coche y a la carretera! Año",
            "Português (BR): Escolha seu carro e acelere! Ação",
            "Português (PT): Escolhe o teu carro e arranca!",
            "Русский: Выбери машину и вперёд! Ёжик, Щука",
        };
        // Rows are 40 apart: the first is at 262 and the eighth at -18, above the markup line at
        // -62. The count must match the array.
        for (int i = 0; i < 8; ++i)
            Text(lines[i], nullptr, -600, 262 - 40.0f * i, 22, 5);
        // Colour codes open with a hex value and close with [-]; the doubled bracket stands for
        // one plain bracket.
        Text("[ffcc00]Markup[-] with [66ccff]colours[-] and a literal [[tag]", nullptr, -600, -62, 22, 5);
        UILabel* outlined = Text("OUTLINE 1280x720", nullptr, -600, -115, 30, 5);
        outlined->SetEffect(EUILabelEffect::eOutline);
        outlined->SetEffectColor({0.75f, 0.1f, 0.1f, 1});

        // Buttons: normal, pressed colour, disabled.
        Button("Play", -520, -170, {0.98f, 0.8f, 0.25f, 1});
        UIButton* pressed = Button("Garage", -320, -170, {0.55f, 0.8f, 1, 1});
        pressed->SetPressedColor({0.35f, 0.55f, 0.8f, 1});
        pressed->OnUIPress(true);
        UIButton* disabled = Button("Locked", -120, -170, Color::White());
        disabled->SetDisabledColor({0.45f, 0.45f, 0.5f, 1});
        disabled->SetIsEnabled(false);

        // Toggles: a group and a switch.
        Toggle("Day", -585, -250, 1, true);
        Toggle("Night", -455, -250, 1, false);
        Toggle("Nitro", -310, -250, 0, true);
        Toggle("Mirrors", -165, -250, 0, false);

        // Slider with a thumb.
        Text("Traffic", nullptr, -600, -310, 22, 5);
        UISprite* track = Box("button", nullptr, -300, -310, 300, 18, {0.3f, 0.34f, 0.45f, 1}, 10);
        UISprite* fill = Box("button", track->GetTransform(), -150, 0, 300, 18, {0.35f, 0.85f, 0.45f, 1}, 11);
        fill->SetPivot(EUIPivot::eLeft);
        UISprite* knob =
            Box("knob", track->GetTransform(), 0, 0, 28, 28, Color::White(), 12, EUISpriteType::eSimple);
        auto* slider = track->GetGameObject()->AddComponent<UISlider>();
        slider->SetForeground(fill);
        slider->SetThumb(knob);
        // Set last, so both the fill and the knob take it: 0.62 of 300 is 186 from the left end.
        slider->SetValue(0.62f);

        // A scroll list in a clipping panel, scrolled part way.
        Box("panel", nullptr, 330, 190, 560, 250, Color::White(), 1);
        Text("Cars", nullptr, 70, 290, 24, 5);
        // The list is a panel of its own because the clipping is set on a panel; depths 1 and 2 of
        // the items order them within it.
        UIPanel* list = Panel("list", nullptr, 2);
        list->GetTransform()->SetLocalPosition({330, 175, 0});
        list->SetClipping(EUIClipping::eClip);
        // Centred on the panel's place: with the list at 330, 175 the window runs from x = 70 to
        // 590 and y = 85 to 265.
        list->SetBaseClipRegion({0, 0, 520, 180});
        auto* view = list->GetGameObject()->AddComponent<UIScrollView>();
        const char* cars[] = {"Coupe", "Roadster", "Pickup", "Rally", "Muscle", "Sedan"};
        const Color tints[] = {{0.95f, 0.45f, 0.35f, 1}, {0.4f, 0.7f, 1, 1},     {0.55f, 0.9f, 0.5f, 1},
                               {0.95f, 0.8f, 0.3f, 1},   {0.8f, 0.5f, 0.95f, 1}, {0.9f, 0.9f, 0.9f, 1}};
        for (int i = 0; i < 6; ++i)
        {
            // Items are 150 wide and 170 apart, from x = -180 to 670, so the row is wider than the
            // window's 520 and can scroll.
            UISprite* item = Box("button", list->GetTransform(), -180 + 170.0f * i, 0, 150, 160, tints[i], 1);
            item->GetGameObject()->AddComponent<UIDragScrollView>();
            Text(cars[i], item->GetTransform(), 0, -55, 22, 2, EUIPivot::eCenter, EUITextAlignment::eCenter)
                ->SetColor({0.08f, 0.09f, 0.12f, 1});
            Box("disc", item->GetTransform(), 0, 15, 70, 70, {1, 1, 1, 0.55f}, 2, EUISpriteType::eSimple);
        }
        // The row moves 75 left: the first item then spans -330 to -180 and is cut at -260, the
        // fourth spans 180 to 330 and is cut at 260, and the last two lie outside.
        view->MoveRelative({-75, 0, 0});

        // Radial fill, bar fill and a vertical fill.
        Box("panel", nullptr, 330, -120, 560, 330, Color::White(), 1);
        Box("disc", nullptr, 160, -80, 150, 150, {0.2f, 0.23f, 0.3f, 1}, 3, EUISpriteType::eSimple);
        // Depths 3 to 6 make the ring: a dark disc, the orange sector over it, a smaller disc that
        // hides the middle, then the text.
        UISprite* radial =
            Box("disc", nullptr, 160, -80, 150, 150, {1, 0.55f, 0.2f, 1}, 4, EUISpriteType::eFilled);
        radial->SetFillDirection(EUIFillDirection::eRadial360);
        radial->SetFillAmount(0.65f);
        Box("disc", nullptr, 160, -80, 104, 104, {0.11f, 0.13f, 0.19f, 1}, 5, EUISpriteType::eSimple);
        Text("65%", nullptr, 160, -80, 30, 6, EUIPivot::eCenter, EUITextAlignment::eCenter);

        UISprite* barBack = Box("button", nullptr, 430, -30, 300, 26, {0.3f, 0.34f, 0.45f, 1}, 3);
        // 294 x 20 in a back of 300 x 26 leaves a border of 3 on each side. As a filled sprite it
        // keeps its size and shows only part: 0.4 of 294 is about 118.
        UISprite* barFill = Box("white", barBack->GetTransform(), 0, 0, 294, 20, {0.4f, 0.75f, 1, 1}, 4,
                                EUISpriteType::eFilled);
        barFill->SetFillDirection(EUIFillDirection::eHorizontal);
        auto* bar = barBack->GetGameObject()->AddComponent<UIProgressBar>();
        bar->SetForeground(barFill);
        bar->SetValue(0.4f);
        Text("Distance 40%", nullptr, 280, -70, 20, 5);

        // A popup list (closed) and an edit field.
        UISprite* popupBox = Box("button", nullptr, 370, -140, 220, 44, {0.85f, 0.88f, 0.95f, 1}, 3);
        Text("", popupBox->GetTransform(), -95, 0, 22, 4)->SetColor({0.08f, 0.09f, 0.12f, 1});
        auto* popup = popupBox->GetGameObject()->AddComponent<UIPopupList>();
        popup->AddItem("Kilometres");
        popup->AddItem("Miles");
        popup->SetIndex(0, false);

        UISprite* field = Box("check", nullptr, 390, -220, 260, 44, Color::White(), 3);
        UILabel* fieldText = Text("", field->GetTransform(), -118, 0, 22, 4);
        auto* input = field->GetGameObject()->AddComponent<UIInput>();
        // The input shows its value in this label, so it is attached first. The brackets in the
        // value are characters that a label can read as markup.
        input->SetLabel(fieldText);
        input->SetValue("Oyuncu [1]");

        // A generated texture: a gradient.
        std::vector<uint8_t> pixels(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                uint8_t* p = &pixels[static_cast<size_t>(y * 64 + x) * 4];
                // 63 * 4 is 252, so neither ramp overflows a byte: red grows to the right and
                // green with the row.
                p[0] = static_cast<uint8_t>(x * 4);
                p[1] = static_cast<uint8_t>(y * 4);
                p[2] = 200;
                p[3] = 255;
            }
        auto* texture = Node("texture", nullptr, 160, -225)->AddComponent<UITexture>();
        texture->SetImage(UIImage::Make(64, 64, std::move(pixels)));
        texture->SetDimensions(150, 60);
        texture->SetDepth(3);
    }

    // Shrinks the picture by averaging each 2 x 2 block, channel by channel. An odd last row or
    // column is dropped; 1280 x 720 becomes 640 x 360.
    static std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& aRgba, int aWidth, int aHeight)
    {
        std::vector<uint8_t> out(static_cast<size_t>(aWidth / 2) * (aHeight / 2) * 4);
        for (int y = 0; y < aHeight / 2; ++y)
            for (int x = 0; x < aWidth / 2; ++x)
                for (int k = 0; k < 4; ++k)
                {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += aRgba[(static_cast<size_t>(y * 2 + dy) * aWidth + x * 2 + dx) * 4 + k];
                    // Adding 2 rounds to the nearest: a sum of 41 gives 10 and 42 gives 11. The
                    // largest, 1022 / 4, is 255 and fits a byte.
                    out[(static_cast<size_t>(y) * (aWidth / 2) + x) * 4 + k] =
                        static_cast<uint8_t>((sum + 2) / 4);
                }
        return out;
    }
};

// The same gallery drawn by the renderer (GL ES offscreen through Mesa) through its sprite
// batch, compared with the software canvas: the adapter keeps positions, texture
// coordinates, clips and order.
class UIGalleryGL : public UIGallery
{
protected:
    void BeforeInstall() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderSetup setup;
        setup.width = 1280;
        setup.height = 720;
        setup.title = "interface test";
        setup.vsync = false;
        setup.hidden = true;
        mRenderer = RenderSystem::Setup(setup);
    }

    void TearDown() override
    {
        // The interface is taken down while its renderer still exists.
        UIGallery::TearDown();
        mRenderer.reset();
    }

    std::shared_ptr<RenderSystem> mRenderer;
};

// Headless runs draw the interface through the renderer's null device every frame.
class UIGalleryHeadless : public UIGallery
{
protected:
    void BeforeInstall() override
    {
        RenderSetup setup;
        setup.headless = true;
        setup.width = 1280;
        setup.height = 720;
        mRenderer = RenderSystem::Setup(setup);
    }

    void TearDown() override
    {
        UIGallery::TearDown();
        mRenderer.reset();
    }

    std::shared_ptr<RenderSystem> mRenderer;
};

} // namespace

TEST_F(UIGalleryHeadless, EngineFramesDrawThroughTheNullDevice)
{
    ASSERT_TRUE(mRenderer);
    Build();
    Step(3);
    const UIFrameStats stats = UISystem::Instance().LastFrameStats();
    // The count is exact, so adding or removing a visible widget in Build changes it; the draw
    // calls below have only a lower bound, which leaves room for batching to change.
    EXPECT_EQ(stats.mWidgets, 66);
    EXPECT_GT(stats.mDrawCalls, 10);
}

TEST_F(UIGalleryGL, RendererDrawsWhatTheCanvasDraws)
{
    ASSERT_TRUE(mRenderer);
    // Setup can end without a graphics context; there would then be no drawn frame to compare.
    if (mRenderer->IsHeadless())
        GTEST_SKIP() << "no GL ES 3.0 context offscreen";
    Build();
    // A backdrop the size of the screen so that both pictures start from the same colour.
    Box("white", nullptr, 0, 0, 1280, 720, {0.0627f, 0.0706f, 0.0941f, 1}, -1, EUISpriteType::eSimple)
        ->SetDepth(-100);
    // Laid out once for both pictures, with no step between them, so they show the same state.
    UISystem::Instance().LayoutAll();
    mRenderer->RenderFrame();
    const Image frame = Screenshot::Capture(1280, 720);
    ASSERT_EQ(frame.Width(), 1280);
    const std::string path = std::string(VELOCITRA_BINARY_DIR) + "/ui-gallery-gl-1280x720.png";
    frame.WritePng(path);

    // The canvas starts from the backdrop's colour: 0x10 is 16, and 16 / 255 is 0.0627.
    UISoftwareCanvas canvas(0x101218ff);
    UISystem::Instance().Render(canvas);
    int different = 0;
    for (size_t i = 0; i < canvas.Pixels().size(); i += 4)
    {
        // A pixel counts once however many channels differ, hence the break. Alpha is not
        // compared.
        for (int k = 0; k < 3; ++k)
        {
            if (std::abs(static_cast<int>(canvas.Pixels()[i + k]) - static_cast<int>(frame.Pixels()[i + k])) >
                24)
            {
                ++different;
                break;
            }
        }
    }
    // One percent of the picture: fewer than 9216 pixels may differ.
    EXPECT_LT(different, 1280 * 720 / 100) << "GL frame at " << path;
}

TEST_F(UIGallery, MatchesGolden)
{
    Build();
    UISystem::Instance().LayoutAll();
    UISoftwareCanvas canvas(0x101218ff);
    UISystem::Instance().Render(canvas);
    ASSERT_EQ(canvas.Width(), 1280);
    const UIFrameStats stats = UISystem::Instance().LastFrameStats();
    std::printf("gallery: %d widgets, %d draw calls, %d triangles\n", stats.mWidgets, stats.mDrawCalls,
                stats.mTriangles);

    const std::string screenshot = std::string(VELOCITRA_BINARY_DIR) + "/ui-gallery-1280x720.png";
    // Saved before the comparison, so the full-size picture is there when the golden does not
    // match.
    ASSERT_TRUE(canvas.SavePng(screenshot));
    std::printf("gallery screenshot: %s\n", screenshot.c_str());

    const Image half(640, 360, HalfSize(canvas.Pixels(), 1280, 720));
    // A few pixels of slack for floating-point differences between machines.
    EXPECT_TRUE(test::MatchesGolden(VELOCITRA_SOURCE_DIR, VELOCITRA_BINARY_DIR, "ui-gallery", half, 3,
                                    199.0 / (640 * 360)))
        << "screenshot at " << screenshot;
}

} // namespace vel

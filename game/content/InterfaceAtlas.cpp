/*
 * Paints the shared interface sprites into one atlas on a worker thread and hands it out once it
 * is ready. Prepare and Get both go through the same lazily started future, so either may come
 * first; Get blocks until the painting is done.
 */
#include "game/content/InterfaceAtlas.h"

#include "engine/ui/UIAtlas.h"
#include "game/content/GaragePictures.h"
#include "game/content/MenuPictures.h"

#include <future>
#include <string>

namespace vel
{

namespace
{
std::shared_ptr<UIAtlas> Paint()
{
    UIAtlasBuilder builder;
    builder.AddSolid(std::string(InterfaceAtlas::WHITE), 8, 0xffffffff);
    builder.AddRoundedBox(std::string(InterfaceAtlas::ROUNDED), 48, 14, 0xffffffff, 0xffffffff, 0);
    builder.AddCircle(std::string(InterfaceAtlas::CIRCLE), 64);
    MenuPictures::AddTo(builder);
    GaragePictures::AddTo(builder);
    std::shared_ptr<UIAtlas> atlas = builder.Build();
    // Painted again for a new device, so no copy stays once the interface has it.
    if (atlas)
        atlas->SetRemake(Paint);
    return atlas;
}

const std::shared_future<std::shared_ptr<UIAtlas>>& Painting()
{
    static const std::shared_future<std::shared_ptr<UIAtlas>> PAINTING =
        std::async(std::launch::async, Paint);
    return PAINTING;
}
} // namespace

void InterfaceAtlas::Prepare()
{
    Painting();
}

const std::shared_ptr<UIAtlas>& InterfaceAtlas::Get()
{
    // The reference points into the result held by the static future, so it stays valid until
    // static destruction.
    return Painting().get();
}

} // namespace vel

#include "game/content/InterfaceAtlas.h"

#include "engine/ui/UIAtlas.h"
#include "game/content/GaragePictures.h"
#include "game/content/MenuPictures.h"

#include <string>

namespace vel
{

const std::shared_ptr<UIAtlas>& InterfaceAtlas::Get()
{
    static const std::shared_ptr<UIAtlas> ATLAS = []
    {
        UIAtlasBuilder builder;
        builder.AddSolid(std::string(WHITE), 8, 0xffffffff);
        builder.AddRoundedBox(std::string(ROUNDED), 48, 14, 0xffffffff, 0xffffffff, 0);
        builder.AddCircle(std::string(CIRCLE), 64);
        MenuPictures::AddTo(builder);
        GaragePictures::AddTo(builder);
        return builder.Build();
    }();
    return ATLAS;
}

} // namespace vel

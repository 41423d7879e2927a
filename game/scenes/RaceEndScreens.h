#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"

#include <functional>
#include <memory>

namespace vel
{

class GameObject;
class Transform;
class UIBuyNitro;
class UIExtraLife;
class UIGameOverContinue;
class UIGameOverManager;

// The race's end-of-race dialogs and results screen, built under a track scene's interface
// root, every part hidden. The offers' buttons are bound to their dialogs; the results
// screen's buttons to the actions given (the race's button forwarder).
struct RaceEndScreens
{
    struct ResultsButtonActions
    {
        std::function<void()> Home;
        std::function<void()> Restart;
        std::function<void()> CarrierContinue;
        std::function<void()> Share;
        std::function<void()> RaceAgain;
        std::function<void()> WatchVideo;
    };

    // The sprites the screens use; a builder of the interface atlas adds them.
    static void AddSprites(UIAtlasBuilder& aBuilder);
    static RaceEndScreens Build(Transform& aUIRoot, std::shared_ptr<UIAtlas> aAtlas,
                                const ResultsButtonActions& aActions);
    // The same with the screens' own atlas.
    static RaceEndScreens Build(Transform& aUIRoot, const ResultsButtonActions& aActions);
    // Builds the screens under the track scene's interface root, with the results buttons on
    // its button forwarder, and hands them and the race controller's flow their parts.
    static RaceEndScreens BuildForRace(Transform& aUIRoot, GameObject& aRaceObject);

    Ref<UIGameOverContinue> Continue;
    Ref<UIExtraLife> ExtraLife;
    Ref<UIBuyNitro> BuyNitro;
    Ref<UIGameOverManager> Results;
};

} // namespace vel

/*
 * Builds the object that carries a SoundController and gives it a separate child audio source for
 * each sound. BuildEffects adds the controller and fills its effect fields through AddSource; the
 * menu builder then adds the looped music, which the race builder leaves out.
 */
#include "game/scenes/SoundControllerObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/content/InterfaceSounds.h"
#include "game/frontend/menu/SoundController.h"

#include <memory>

namespace vel
{
namespace
{
// The source becomes a child of the given transform, so it goes with the controller's object.
AudioSource* AddSource(Transform* aParent, const char* aName, std::shared_ptr<AudioClip> aClip, bool aLoop)
{
    GameObject* object = GameObject::Create(aName, aParent);
    auto* source = object->AddComponent<AudioSource>();
    source->SetClip(std::move(aClip));
    source->SetLoop(aLoop);
    // Without this the sounds could start as soon as the object comes alive; they have to wait
    // until they are asked for.
    source->SetPlayOnAwake(false);
    return source;
}

SoundController* BuildEffects(GameObject* aObject)
{
    auto* controller = aObject->AddComponent<SoundController>();
    Transform* parent = aObject->GetTransform();
    controller->ButtonSoundEffect = AddSource(parent, "Button", InterfaceSounds::Button(), false);
    controller->CashRegisterSound = AddSource(parent, "CashRegister", InterfaceSounds::CashRegister(), false);
    controller->VehicleSetupSound = AddSource(parent, "Setup", InterfaceSounds::Setup(), false);
    controller->CashSound = AddSource(parent, "Cash", InterfaceSounds::Cash(), false);
    controller->CoinSound = AddSource(parent, "Coin", InterfaceSounds::Coin(), false);
    controller->CreditsSound = AddSource(parent, "Credits", InterfaceSounds::Credits(), false);
    controller->TypingSound = AddSource(parent, "Typing", InterfaceSounds::Typing(), false);
    controller->AchievementSound = AddSource(parent, "Achievement", InterfaceSounds::Achievement(), false);
    // The one effect that loops: once started it goes on until it is stopped.
    controller->TikTakSound = AddSource(parent, "TikTak", InterfaceSounds::TikTak(), true);
    controller->ButtonSoundLevel = 0.8f;
    return controller;
}
} // namespace

SoundController* BuildSoundController()
{
    GameObject* object = GameObject::Create("SoundController");
    SoundController* controller = BuildEffects(object);
    controller->MenuBackGroundMusic =
        AddSource(object->GetTransform(), "MenuMusic", InterfaceSounds::MenuMusic(), true);
    controller->MenuBackGroundMusicLevel = 0.6f;
    return controller;
}

// Leaves the menu music field and its level as the controller initialises them.
SoundController* BuildRaceSoundController()
{
    return BuildEffects(GameObject::Create("SoundController"));
}

} // namespace vel

#pragma once

namespace vel
{

class SoundController;

// The scene object that carries the interface-sound controller, with one source per sound
// of the menus (synthesised) and the looped menu music.
SoundController* BuildSoundController();
// The same sounds for a track scene's interface, without the menu music.
SoundController* BuildRaceSoundController();

} // namespace vel

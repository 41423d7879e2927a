#pragma once

namespace vel
{

class UIManager;
class UIEventForwarder;
class Transform;

// The in-race screens of a track scene, laid out for a phone in landscape on a 1280 x 720
// interface root. Each fills its part of the interface manager's references.
namespace RaceScreens
{
// The interface root with the manager, the button forwarder and every screen below.
UIManager* Build();
// Gauges, counters, multiplier badge, overtake labels, combo badge, driving buttons and the
// steering layouts of the six controller modes.
void BuildHud(UIManager& aManager, UIEventForwarder& aForwarder, Transform& aRoot);
// The dimming background and the pause menu.
void BuildPauseMenu(UIManager& aManager, UIEventForwarder& aForwarder, Transform& aRoot);
// The career and online progress gauge with its right-hand twin.
void BuildCarrierGauge(UIManager& aManager, Transform& aRoot);
// The start countdown with its lights.
void BuildCountdown(UIManager& aManager, Transform& aRoot);
// The pre-race panel of online races, hidden.
void BuildMultiplayerStartMenu(UIManager& aManager, Transform& aRoot);
} // namespace RaceScreens

} // namespace vel

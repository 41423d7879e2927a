#pragma once

namespace vel
{

class Transform;
class UILoadingScene;

// A scene's loading overlay: a full-screen panel, "LOADING..." and the per-cent label that
// follows output channel 20.
UILoadingScene* BuildLoadingOverlay(Transform* aParent, int aDepth);

} // namespace vel

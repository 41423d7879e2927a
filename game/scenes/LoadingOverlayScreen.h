#pragma once

namespace vel
{

class Transform;
class UILoadingScene;

// A scene's loading overlay: a full-screen panel, "LOADING..." and the per-cent label that
// follows output channel 20. aLoadingRow is the loading text's row in the scene's label table
// (the menu's table keeps it at another row than the other scenes').
UILoadingScene* BuildLoadingOverlay(Transform* aParent, int aDepth, int aLoadingRow = 21);

} // namespace vel

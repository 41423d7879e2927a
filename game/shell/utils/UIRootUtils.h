#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIRoot.h"

namespace vel
{

// On the interface root: the root's extents in root units, computed once per run, and the
// conversion of world positions into root coordinates.
class UIRootUtils : public Behaviour
{
public:
    static constexpr int DEFAULT_HEIGHT = 720;

    void Awake() override;
    void Start() override { Calculate(); }

    static float Width();
    static float Height();
    static Vector3 RootCoordinates(const Vector3& aWorldCoordinates);
    static void Calculate();
    // A new run (tests, a restarted engine) computes the extents again.
    static void Reset();

private:
    static inline Ref<UIRoot> mUIRoot;
    static inline float mWidth = 0.0f;
    static inline float mHeight = 0.0f;
    static inline bool mCalculated = false;
};

} // namespace vel

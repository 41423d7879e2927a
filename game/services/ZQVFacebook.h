#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

// The social library's start-up: the first call starts it, later ones report an app
// activation. Local: each logs one line and nothing is sent anywhere.
class ZQVFacebook : public Behaviour
{
public:
    static ZQVFacebook& Instance();
    void Initialize();
    bool IsInitialized() const { return mLibraryInitialized; }
    int Activations() const { return mActivations; }

private:
    bool mLibraryInitialized = false;
    int mActivations = 0;
    static inline Ref<ZQVFacebook> mInstance;
};

} // namespace vel

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

class UISaveLoad;

// Starts the services that run for the whole game (analytics, notifications with the due
// ones shown, a silent sign-in; the social library starts with each menu) and opens the
// services' screens by key until the menus host their buttons:
//   F5 cloud save (signs in first)   F6 leaderboards   F7 achievements   F8 sign in / out
//   F9 a rewarded video, to see the networks at work (pays nothing)
class PlatformServicesHost : public Behaviour
{
public:
    // Makes the host once per run; kept across scene loads.
    static PlatformServicesHost& Install();

    void Awake() override;
    void Update() override;

    void OpenCloudSave();

private:
    Ref<UISaveLoad> mCloudSave;
    static inline Ref<PlatformServicesHost> mInstance;
};

} // namespace vel

#pragma once

#include <functional>

namespace vel
{

class MenuManagerConnector;
class RTSCam;

// The menu camera between the showroom's wide view and the garage's close one: distance,
// field of view and near clip tweened together, and off while the scenario screens cover it.
class MenuShowroomCamera
{
public:
    explicit MenuShowroomCamera(MenuManagerConnector& aConnector) : mConnector(aConnector) {}

    void ZoomCamera(bool aGarageMode, std::function<void()> aOnComplete);
    void SwitchMainCamera(bool aOn);

private:
    RTSCam* ShowroomCamera() const;

    MenuManagerConnector& mConnector;
};

} // namespace vel

#pragma once

#include "engine/math/Vector3.h"

namespace vel
{

// What the opponent's puppet asks of the synchroniser on its car (RtmPlayerSync).
class IPlayerSyncInterface
{
public:
    virtual ~IPlayerSyncInterface() = default;
    // Where the received states place the car now.
    virtual Vector3 SmoothetPosition() const = 0;
    // From the start on the synchroniser places the puppet, aOffset behind the received position.
    virtual void StartSync(float aOffset) = 0;
    // Whether the opponent's last state said it had nitro left.
    virtual bool ReceivedHasNitro() const = 0;
};

} // namespace vel

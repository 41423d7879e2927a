#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "game/interfaces/IPlayerSyncInterface.h"
#include "game/interfaces/VehicleBoxCollider.h"
#include "game/multiplayer/RtmMessages.h"
#include "game/multiplayer/RtmStateFollower.h"

#include <string>

namespace vel
{

class CarEntity;
class RtmView;

// Car-state synchronisation on each race car: the local car samples and sends its state
// every 0.1 s of game time when it changed; the opponent's copy follows the states it
// receives, keeps out of the local car's body and passes lamps and effects to the puppet.
class RtmPlayerSync : public Behaviour, public IPlayerSyncInterface
{
public:
    static constexpr float SEND_PERIOD = 0.1f;

    bool HasNitro = false;
    // The local car's body, which the opponent's copy keeps out of; set by the race.
    Ref<VehicleBoxCollider> LocalCollider;

    void Update() override;
    void OnDestroy() override;

    void StartSync(float aOffset) override;
    Vector3 SmoothetPosition() const override { return mFollower.SmoothetPosition(); }
    bool ReceivedHasNitro() const override { return HasNitro; }
    const RtmStateFollower& Follower() const { return mFollower; }
    // The state the local car would send now.
    RtmMessages::PlayerState Sample() const;
    int SentCount() const { return mSentCount; }

private:
    void Initialise();
    Routine Sender();
    void OnMessage(const RtmMessages::MessagePtr& aMessage);
    void FollowFrame();

    bool mFirstUpdate = true;
    bool mStartSync = false;
    float mSyncOffset = 0.0f;
    Vector3 mCollisionOffset;
    Vector3 mReceivedLateralPosition;
    Quaternion mReceivedLongitudal, mCurrentLongitudal;
    Quaternion mReceivedLateral, mCurrentLateral;
    Quaternion mReceivedSteering, mCurrentSteering;
    RtmStateFollower mFollower;
    RtmMessages::PlayerState mLastState;
    int mSentCount = 0;
    Ref<CarEntity> mEntity;
    Ref<RtmView> mView;
    Event<>::HandlerId mSubscription = 0;
};

} // namespace vel

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/time/DelayedInvoke.h"

#include <functional>
#include <string>
#include <vector>

namespace vel
{

class MenuManager;

// Online play from the menu: answers the view's search, cancel and start-permission events
// by driving the match manager, shows the searching and failure texts, and launches the
// race once the opponent's set-up has arrived.
class MenuMultiplayerConnector : public Behaviour
{
public:
    static constexpr float TEXT_DELAY = 0.3f;
    static constexpr float LAUNCH_DELAY = 1.0f;
    static constexpr float ACCEPT_DELAY = 0.2f;

    Ref<MenuManager> View;

    void Start() override;
    void OnDestroy() override;

    void OnSearch(const std::string& aFriendVariant);
    void OnCancel();
    void OnMultiplayerRoomSetupArrived();
    void OnMultiplayerPeerDisconntectedEvent();
    void OnMultiplayerLeftRoomEvent();
    // The inviter's name is another player's text: the box shows it bounded and plain.
    void OnMultiplayerInvitationReceived(const std::string& aName, bool aShouldAtoAccept);

private:
    void ShowFailure();
    void ShowWaitBox(const std::string& aName);

    DelayedInvoke mDelayed;
    DelayedInvoke mInvitation;
    std::vector<std::function<void()>> mUnsubscribe;
};

} // namespace vel

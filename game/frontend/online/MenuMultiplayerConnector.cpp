/*
 * Joins the menu's online search to the match manager: view events create or leave a room, and
 * match events come back as texts, a launch or an invitation box. Start pairs every subscription
 * with a function that undoes it, and OnDestroy runs them all. Follow-ups to a search or a match
 * event go through mDelayed, while the wait box after an accepted invitation uses mInvitation.
 * Delayed work looks its target up again when it fires, since the view may have gone in between.
 */
#include "game/frontend/online/MenuMultiplayerConnector.h"

#include "game/data/GameScenario.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/services/GameServiceInterface.h"
#include "game/shell/dialogs/UIMessageBox.h"

namespace vel
{

namespace
{

// Adds a handler and returns a function that removes it by its id, so events of different types
// fit in one list. That function holds the event by reference, so the event must still exist when
// it runs.
template <class TEvent, class THandler> std::function<void()> Subscribe(TEvent& aEvent, THandler aHandler)
{
    const auto id = aEvent.Add(std::move(aHandler));
    return [&aEvent, id] { aEvent.Remove(id); };
}

} // namespace

void MenuMultiplayerConnector::Start()
{
    // Without a view nothing is subscribed, so match events go unanswered here too.
    MenuManager* view = View.Get();
    if (view == nullptr)
        return;
    MultiplayerManager& match = MultiplayerManager::Instance();
    // A search that cannot reach the room server ends by itself with "failed, try again".
    view->SetAuthenticatedAndInternetConnectionOK(true);
    mUnsubscribe.push_back(Subscribe(view->OnSearchMultiplayerGameEvent,
                                     [this](std::string aFriendVariant) { OnSearch(aFriendVariant); }));
    mUnsubscribe.push_back(Subscribe(view->OnCancelMultiplayerSearchEvent, [this] { OnCancel(); }));
    // Starting an online race costs nothing.
    mUnsubscribe.push_back(Subscribe(view->OnMultiplayerCheckCreditsEvent,
                                     [](std::function<void(bool)> aAnswer)
                                     {
                                         if (aAnswer)
                                             aAnswer(true);
                                     }));
    mUnsubscribe.push_back(Subscribe(match.OnLoadGameEvent, [this] { OnMultiplayerRoomSetupArrived(); }));
    mUnsubscribe.push_back(
        Subscribe(match.OnPeerDisconntectedEvent, [this] { OnMultiplayerPeerDisconntectedEvent(); }));
    mUnsubscribe.push_back(Subscribe(match.OnLeftRoomEvent, [this] { OnMultiplayerLeftRoomEvent(); }));
    mUnsubscribe.push_back(Subscribe(match.OnInvitationReceivedEvent,
                                     [this](const std::string& aName, bool aShouldAtoAccept)
                                     { OnMultiplayerInvitationReceived(aName, aShouldAtoAccept); }));
}

void MenuMultiplayerConnector::OnDestroy()
{
    // The match manager outlives the menu; the left-room and opponent-gone lists may have
    // been cleared by a launch already, and removing an id that is gone does nothing.
    for (const auto& unsubscribe : mUnsubscribe)
        unsubscribe();
    mUnsubscribe.clear();
    // Calls waiting in mDelayed capture this, so none may be left to run once the component is
    // gone.
    mDelayed.Cancel();
    mInvitation.Cancel();
}

void MenuMultiplayerConnector::OnSearch(const std::string& aFriendVariant)
{
    MenuManager* view = View.Get();
    MultiplayerManager& match = MultiplayerManager::Instance();
    // A player who is not signed in searches without name and picture address.
    GameServiceInterface& services = GameServiceInterface::Instance();
    // Asked once, so the name and the picture address are either both taken from the service or
    // both empty.
    const bool signedIn = services.IsAuthenticated();
    const std::string playerName = signedIn ? services.PlayerName() : std::string();
    const std::string avatarURL = signedIn ? services.PlayerAvatarURL() : std::string();
    switch (GameScenario::Instance().MultiRaceType())
    {
    case GameScenario::EMultiRaceType::eFRIEND:
        // A friend race passes 1 and the typed code, a random one 0 and an empty text.
        match.CreateRoom(1, aFriendVariant, playerName, avatarURL);
        // The waiting text comes 0.3 seconds later here, while a random search shows its text at
        // once.
        mDelayed.InvokeLater(*this, TEXT_DELAY,
                             [this]
                             {
                                 if (MenuManager* live = View.Get())
                                     live->SetMultiplayerSearching(LocalizedStringBuilder::WaitingOpponent(),
                                                                   true);
                             });
        return;
    case GameScenario::EMultiRaceType::eRANDOM:
        match.CreateRoom(0, "", playerName, avatarURL);
        if (view != nullptr)
            view->SetMultiplayerSearching(LocalizedStringBuilder::SearchingOpponent(), true);
        return;
    default:
        return;
    }
}

void MenuMultiplayerConnector::OnCancel()
{
    // Changes nothing on screen itself; the failure text belongs to the handler of the left-room
    // event.
    MultiplayerManager::Instance().LeaveRoom();
}

void MenuMultiplayerConnector::OnMultiplayerRoomSetupArrived()
{
    GameScenario& scenario = GameScenario::Instance();
    // The scenario is filled in before the launch is scheduled, so mode, traffic and road type are
    // in place when LoadGame runs a second later.
    scenario.SetModeType(GameScenario::EModeType::eMULTIPLAYER);
    scenario.SetTrafficDensity(10.0f);
    scenario.SetWayType(GameScenario::EWayType::eTWO_WAY);
    mDelayed.InvokeLater(*this, LAUNCH_DELAY,
                         [this]
                         {
                             if (MenuManager* live = View.Get())
                                 live->LoadGame();
                         });
}

void MenuMultiplayerConnector::OnMultiplayerPeerDisconntectedEvent()
{
    mDelayed.InvokeLater(*this, TEXT_DELAY, [this] { ShowFailure(); });
}

void MenuMultiplayerConnector::OnMultiplayerLeftRoomEvent()
{
    // The message box is closed first, so that a wait box doesn't stay open over the failure text.
    if (!UIMessageBox::IsDestroyed())
        UIMessageBox::Instance().CloseWidget();
    mDelayed.InvokeLater(*this, TEXT_DELAY, [this] { ShowFailure(); });
}

void MenuMultiplayerConnector::ShowFailure()
{
    MenuManager* view = View.Get();
    if (view == nullptr)
        return;
    view->SetMultiplayerSearching(LocalizedStringBuilder::FailedTryAgain(), false);
    // The text asks for another try, so the next button is enabled along with it.
    view->SetNextButtonState(true, {});
}

} // namespace vel

namespace vel
{

void MenuMultiplayerConnector::OnMultiplayerInvitationReceived(const std::string& aName,
                                                               bool aShouldAtoAccept)
{
    if (UIMessageBox::IsDestroyed())
        return;
    if (!aShouldAtoAccept)
    {
        ShowWaitBox(aName);
        return;
    }
    // The box may outlive the menu: its answers reach this component only while it lives.
    Ref<MenuMultiplayerConnector> self(this);
    // Captures nothing, so it works as an answer even after the menu has gone.
    const auto leave = [] { MultiplayerManager::Instance().LeaveRoom(); };
    UIMessageBox::Instance().ShowWithTwoButton(
        LocalizedStringBuilder::Invitation(), LocalizedStringBuilder::YouHaveBeenInvited(aName),
        LocalizedStringBuilder::Accept(), LocalizedStringBuilder::Decline(),
        [self, name = aName]
        {
            // The acceptance reaches the match manager whether or not this component still lives;
            // only the wait box depends on it. The name is captured by value because aName is a
            // reference that may not last until the answer.
            MultiplayerManager::Instance().AcceptInvitation();
            // Question and wait box share the one UIMessageBox, so the second is opened 0.2
            // seconds after the answer and not from inside it.
            if (MenuMultiplayerConnector* live = self.Get())
                live->mInvitation.InvokeLater(*live, ACCEPT_DELAY,
                                              [self, name]
                                              {
                                                  if (MenuMultiplayerConnector* again = self.Get())
                                                      again->ShowWaitBox(name);
                                              });
        },
        leave, leave, false);
}

void MenuMultiplayerConnector::ShowWaitBox(const std::string& aName)
{
    // Checked here as well, because the delayed call may find the message box destroyed since the
    // invitation was shown.
    if (UIMessageBox::IsDestroyed())
        return;
    const auto leave = [] { MultiplayerManager::Instance().LeaveRoom(); };
    UIMessageBox::Instance().ShowWithOneButton(LocalizedStringBuilder::MultiPlayerRace(),
                                               LocalizedStringBuilder::PleaseWaitForConnection(aName),
                                               LocalizedStringBuilder::Cancel(), leave, leave, false);
}

} // namespace vel

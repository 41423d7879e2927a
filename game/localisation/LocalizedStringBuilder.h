#pragma once

#include "game/data/CarrierInfo.h"
#include "game/localisation/MessageCatalogue.h"
#include "game/shell/singletons/ZQVSingletone.h"

#include <functional>
#include <string>
#include <string_view>

namespace vel
{

// Every message composed at run time, in the player's interface language. One operation per
// message; every call reads the language afresh and builds a new text, so a change of language
// shows from the next call on. It holds no state: the operations are static, and
// LocalizedStringBuilder::Instance().Yes() and LocalizedStringBuilder::Yes() are the same call.
// A language index outside 0..7 gives the English text.
class LocalizedStringBuilder : public ZQVSingletone<LocalizedStringBuilder>
{
public:
    using LanguageProvider = std::function<int()>;

    // Where the language index comes from (the player's stored Language); an empty provider
    // reads 0. Returns the previous provider.
    static LanguageProvider SetLanguageProvider(LanguageProvider aProvider);
    // The index as the provider gives it, unchecked.
    static int Language();
    // The index actually shown: Language(), or 0 (English) when outside 0..7.
    static int LanguageIndex();

    // The text of a fixed message in the current language.
    static std::string Message(EMessage aMessage);
    // The same without a copy (the catalogue's own text, for a label to take).
    static std::string_view MessageText(EMessage aMessage);

    // Career missions and the career menu
    static std::string FinishLevel() { return Message(EMessage::eFinishLevel); }
    static std::string ReachCheckpointsInTime() { return Message(EMessage::eReachCheckpointsInTime); }
    static std::string Level() { return Message(EMessage::eLevel); }
    static std::string Completed() { return Message(EMessage::eCompleted); }
    static std::string PerformanceRatingRequierd() { return Message(EMessage::ePerformanceRatingRequierd); }
    static std::string HighScore() { return Message(EMessage::eHighScore); }
    // Menu message boxes and labels
    static std::string UpdateNeeded() { return Message(EMessage::eUpdateNeeded); }
    static std::string Upgrade() { return Message(EMessage::eUpgrade); }
    static std::string Cancel() { return Message(EMessage::eCancel); }
    static std::string Done() { return Message(EMessage::eDone); }
    static std::string ComeTomarrowDailyBonus() { return Message(EMessage::eComeTomarrowDailyBonus); }
    static std::string NewVehicleAdded() { return Message(EMessage::eNewVehicleAdded); }
    static std::string BugsFixed() { return Message(EMessage::eBugsFixed); }
    static std::string ThankYouForPlayingVelocitra()
    {
        return Message(EMessage::eThankYouForPlayingVelocitra);
    }
    static std::string NoConnection() { return Message(EMessage::eNoConnection); }
    static std::string YouNeedToBeConnected() { return Message(EMessage::eYouNeedToBeConnected); }
    static std::string SignIn() { return Message(EMessage::eSignIn); }
    static std::string SignOut() { return Message(EMessage::eSignOut); }
    static std::string Guest() { return Message(EMessage::eGuest); }
    static std::string Share() { return Message(EMessage::eShare); }
    static std::string TakeLookAtThis() { return Message(EMessage::eTakeLookAtThis); }
    // Confirmations before leaving the game
    static std::string LeaveToReadPrivacy() { return Message(EMessage::eLeaveToReadPrivacy); }
    static std::string LeaveToMoreGames() { return Message(EMessage::eLeaveToMoreGames); }
    static std::string LeaveToAnotherGame() { return Message(EMessage::eLeaveToAnotherGame); }
    static std::string WitdhdrawAndQuit() { return Message(EMessage::eWitdhdrawAndQuit); }
    static std::string DoYouWantToContinue() { return Message(EMessage::eDoYouWantToContinue); }
    static std::string Yes() { return Message(EMessage::eYes); }
    static std::string No() { return Message(EMessage::eNo); }
    // Garage
    static std::string Acceleration() { return Message(EMessage::eAcceleration); }
    static std::string Braking() { return Message(EMessage::eBraking); }
    static std::string NotEnoughCash() { return Message(EMessage::eNotEnoughCash); }
    static std::string NotEnoughGold() { return Message(EMessage::eNotEnoughGold); }
    // Tilt calibration
    static std::string Calibration() { return Message(EMessage::eCalibration); }
    static std::string CalibrationText() { return Message(EMessage::eCalibrationText); }
    static std::string Calibrate() { return Message(EMessage::eCalibrate); }
    static std::string Reset() { return Message(EMessage::eReset); }
    static std::string CalibrationDone() { return Message(EMessage::eCalibrationDone); }
    static std::string ResetDone() { return Message(EMessage::eResetDone); }
    // Race results
    static std::string TimeIsUp() { return Message(EMessage::eTimeIsUp); }
    static std::string Crahsed() { return Message(EMessage::eCrahsed); }
    static std::string YouWin() { return Message(EMessage::eYouWin); }
    static std::string YouLost() { return Message(EMessage::eYouLost); }
    static std::string Cancelled() { return Message(EMessage::eCancelled); }
    static std::string Ok() { return Message(EMessage::eOk); }
    static std::string ManualTransmission() { return Message(EMessage::eManualTransmission); }
    static std::string Sunset() { return Message(EMessage::eSunset); }
    static std::string Night() { return Message(EMessage::eNight); }
    static std::string Winner() { return Message(EMessage::eWinner); }
    static std::string Loser() { return Message(EMessage::eLoser); }
    static std::string MissionCompleted() { return Message(EMessage::eMissionCompleted); }
    static std::string RaceWon() { return Message(EMessage::eRaceWon); }
    static std::string QuitPenalty() { return Message(EMessage::eQuitPenalty); }
    static std::string InRace() { return Message(EMessage::eInRace); }
    static std::string RaceAgain() { return Message(EMessage::eRaceAgain); }
    static std::string LeftRace() { return Message(EMessage::eLeftRace); }
    static std::string WinTheRace() { return Message(EMessage::eWinTheRace); }
    // Online invitations and lobby
    static std::string Invitation() { return Message(EMessage::eInvitation); }
    static std::string MultiPlayerRace() { return Message(EMessage::eMultiPlayerRace); }
    static std::string Accept() { return Message(EMessage::eAccept); }
    static std::string Decline() { return Message(EMessage::eDecline); }
    static std::string WaitingOpponent() { return Message(EMessage::eWaitingOpponent); }
    static std::string SearchingOpponent() { return Message(EMessage::eSearchingOpponent); }
    static std::string FailedTryAgain() { return Message(EMessage::eFailedTryAgain); }
    static std::string Ready() { return Message(EMessage::eReady); }
    static std::string Waiting() { return Message(EMessage::eWaiting); }
    static std::string EnterMin4Digits() { return Message(EMessage::eEnterMin4Digits); }
    // The reason is in the log; the screen says only this, in the player's language.
    static std::string ProgressNotSaved();
    // Cloud save
    static std::string ReadingDataFromCloud() { return Message(EMessage::eReadingDataFromCloud); }
    static std::string YouCanLoadSave() { return Message(EMessage::eYouCanLoadSave); }
    static std::string CloudToLocal() { return Message(EMessage::eCloudToLocal); }
    static std::string LocalToCloud() { return Message(EMessage::eLocalToCloud); }
    static std::string PressContinueToConfirm() { return Message(EMessage::ePressContinueToConfirm); }
    static std::string SavedSuccessfulyToCloud() { return Message(EMessage::eSavedSuccessfulyToCloud); }
    static std::string SavingFailedToCloud() { return Message(EMessage::eSavingFailedToCloud); }
    static std::string LoadedSuccessfulyToCloud() { return Message(EMessage::eLoadedSuccessfulyToCloud); }
    static std::string LoadingFailedToCloud() { return Message(EMessage::eLoadingFailedToCloud); }
    // Local notifications
    static std::string YourDailyBonisIsReady() { return Message(EMessage::eYourDailyBonisIsReady); }
    static std::string DontForgetFogetYourRewards() { return Message(EMessage::eDontForgetFogetYourRewards); }
    static std::string RuinTheTraffic() { return Message(EMessage::eRuinTheTraffic); }
    static std::string DontForgetFogetToPlayVelocitra()
    {
        return Message(EMessage::eDontForgetFogetToPlayVelocitra);
    }

    // Messages with arguments; the word order follows the language.
    static std::string FinishLevelBonus(int aBonusTime);
    static std::string DriveDistanceInTime(std::string_view aDistance, std::string_view aKm,
                                           std::string_view aTime);
    static std::string OvertakeVehiclesInTime(std::string_view aCount, std::string_view aTime);
    static std::string MakePointsInTime(std::string_view aCount, std::string_view aTime);
    static std::string GetVehiclePerformanceNotEnough(int aPerformanceRating);
    // aType: 0 inline, 1 V, 2 boxer; any other type gives "".
    static std::string EngineCylinder(int aCount, int aType);
    static std::string EngineType(bool aIsTurbo);
    static std::string GearCount(int aCount);
    // A player's name as shown: without control characters, at most MAX_USER_NAME characters
    // (then "..."). Names come from other players and are never trusted.
    static constexpr std::size_t MAX_USER_NAME = 20;
    static std::string ShownUserName(std::string_view aUser);
    // The user name is bounded, upper-cased by the language's rules and inserted as plain text.
    static std::string YouHaveBeenInvited(std::string_view aUser);
    static std::string PleaseWaitForConnection(std::string_view aUser);
    static std::string WhatIsNew(std::string_view aVersion);
    // The goal, price and bonus texts of a career mission.
    static void GetCarrierModeStrings(const PlayerData::CarrierInfo& aCarrierInfo, std::string& oRaceInfo,
                                      std::string& oPriceText, std::string& oPrice, std::string& oBonusText,
                                      std::string& oBonus, bool& oBonusIsOnlineCredit);
};

} // namespace vel

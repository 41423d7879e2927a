#pragma once

#include "game/localisation/LocalizedRow.h"

#include <string_view>

namespace vel
{

// The fixed runtime messages, one per parameterless operation of LocalizedStringBuilder.
enum class EMessage
{
    // Career missions and the career menu
    eFinishLevel,
    eReachCheckpointsInTime,
    eLevel,
    eCompleted,
    ePerformanceRatingRequierd,
    eHighScore,
    // Menu message boxes and labels
    eUpdateNeeded,
    eUpgrade,
    eCancel,
    eDone,
    eComeTomarrowDailyBonus,
    eNewVehicleAdded,
    eBugsFixed,
    eThankYouForPlayingVelocitra,
    eNoConnection,
    eYouNeedToBeConnected,
    eSignIn,
    eSignOut,
    eGuest,
    eShare,
    eTakeLookAtThis,
    // Confirmations before leaving the game
    eLeaveToReadPrivacy,
    eLeaveToMoreGames,
    eLeaveToAnotherGame,
    eWitdhdrawAndQuit,
    eDoYouWantToContinue,
    eYes,
    eNo,
    // Garage
    eAcceleration,
    eBraking,
    eNotEnoughCash,
    eNotEnoughGold,
    // Tilt calibration
    eCalibration,
    eCalibrationText,
    eCalibrate,
    eReset,
    eCalibrationDone,
    eResetDone,
    // Race results
    eTimeIsUp,
    eCrahsed,
    eYouWin,
    eYouLost,
    eCancelled,
    eOk,
    eManualTransmission,
    eSunset,
    eNight,
    eWinner,
    eLoser,
    eMissionCompleted,
    eRaceWon,
    eQuitPenalty,
    eInRace,
    eRaceAgain,
    eLeftRace,
    eWinTheRace,
    // Online invitations and lobby
    eInvitation,
    eMultiPlayerRace,
    eAccept,
    eDecline,
    eWaitingOpponent,
    eSearchingOpponent,
    eFailedTryAgain,
    eReady,
    eWaiting,
    eEnterMin4Digits,
    // Cloud save
    eReadingDataFromCloud,
    eYouCanLoadSave,
    eCloudToLocal,
    eLocalToCloud,
    ePressContinueToConfirm,
    eSavedSuccessfulyToCloud,
    eSavingFailedToCloud,
    eLoadedSuccessfulyToCloud,
    eLoadingFailedToCloud,
    // Local notifications (sentence case)
    eYourDailyBonisIsReady,
    eDontForgetFogetYourRewards,
    eRuinTheTraffic,
    eDontForgetFogetToPlayVelocitra,

    eCount
};

// The eight texts of every fixed message.
class MessageCatalogue
{
public:
    static constexpr int COUNT = static_cast<int>(EMessage::eCount);

    // The message's text in that language; an index outside 0..7 gives English.
    static std::string_view Text(EMessage aMessage, int aLanguage);
    static const LocalizedRow& Row(EMessage aMessage);
    static std::string_view Key(EMessage aMessage);
};

} // namespace vel

#pragma once

#include "game/localisation/LocalizedRow.h"

#include <string_view>

namespace vel
{

// The label table of the scene "Menu": the text of every fixed label, by row ID and language.
class MenuLabelTable
{
public:
    // The rows the code names, by what they say (a plain enum: a row passes as its int ID).
    enum ERow : int
    {
        eNext = 0,
        eBack = 1,
        eGarage = 2,
        eMoreGames = 3,
        eGameServices = 4,
        eSettings = 5,
        eNitro = 6,
        eScenario = 8,
        eRaceMode = 9,
        eTrack = 10,
        eOptions = 11,
        eTrafficDensity = 12,
        eMorning = 13,
        eSunset = 14,
        eNight = 15,
        eOneWay = 16,
        eTwoWay = 17,
        eHighway = 18,
        eDesert = 19,
        eCity = 20,
        eCareer = 21,
        eInfinite = 22,
        eTimeAgainst = 23,
        eFree = 24,
        eMultiplayer = 25,
        eGeneral = 28,
        eControls = 29,
        eAdvanced = 30,
        eController = 31,
        eSensitivity = 32,
        eAutoThrottle = 33,
        eAutoGear = 34,
        eCalibrate = 35,
        ePreview = 36,
        eMirrors = 38,
        eFloatingDashboard = 39,
        eRedCrash = 40,
        eFps = 41,
        eUnits = 42,
        eLeftTraffic = 43,
        eMusic = 44,
        eSoundFx = 45,
        eSaveLoad = 46,
        eLanguage = 47,
        eTestSpecs = 48,
        eHandlingColon = 49,
        eTopSpeedColon = 50,
        eFactorySpecs = 51,
        eEngine = 52,
        eBrakes = 53,
        eHandling = 54,
        ePerformanceRatingColon = 55,
        eShort = 56,
        eGearRatio = 57,
        eLong = 58,
        eRideHeight = 59,
        eFrontCamber = 60,
        eRearCamber = 61,
        eUnlock = 62,
        eBuy = 63,
        ePaint = 64,
        eHighScore = 65,
        eLevel = 67,
        eDriverPoint = 68,
        eDriverStats = 69,
        eLoading = 87,
        eDay = 88,
        eGet = 89,
        eDailyBonus = 90,
        eTaken = 91,
        eFacebook = 92,
        eTwitter = 93,
        eYoutube = 94,
        eWatchVideo = 95,
        eLeaderboards = 96,
        eAchievements = 97,
        eRandom = 99,
        eInvitation = 100,
        eContinue = 110,
        eCancel = 111,
        ePlate = 113,
        eBodyColor = 114,
        eRimColor = 115,
        eTuning = 116,
        eYourComments = 117,
        eRatePlease = 118,
        eRateUs = 120,
        eNever = 121,
        eLater = 122,
        eRally = 123,
        eDownload = 124,
        eExitQuestion = 125,
        eExit = 126,
        eReadPrivacy = 131,
        eWithdraw = 132,
        eFriendCode = 134,
        eRace = 136,
        eQuickRace = 137,
        eFriendRace = 138,
        eRoomNumber = 139,
    };

    static constexpr int ROW_COUNT = 141;

    static constexpr bool Contains(int aId) { return aId >= 0 && aId < ROW_COUNT; }
    // The row's text in that language; "" for a row outside the table, English for a language
    // outside 0..7.
    static std::string_view Text(int aId, int aLanguage);
};

} // namespace vel

#pragma once

#include <array>
#include <memory>
#include <string>

namespace vel
{

class MenuManager;
class PointsCounter;
class UILabel;
struct UIImage;

// What the menu shows of the player: the cash, gold and race-coin counters (counting to a new
// balance when asked), the picture and name, the best scores, the two nitro switches, the
// daily-bonus button's animation and the online search's text and spinner.
class MenuCounters
{
public:
    explicit MenuCounters(MenuManager& aView);
    ~MenuCounters();

    void SetCash(int aCash, bool aWithEffect, bool aWithSound, float aAnimationTime);
    void SetGold(int aGold, bool aWithEffect, bool aWithSound, float aAnimationTime);
    void SetCredits(int aCredits, bool aWithEffect, bool aWithSound, float aAnimationTime);
    void SetPlayerInfo(std::shared_ptr<UIImage> aAvatar, const std::string* aPlayerName);
    void SetHighScores(int aOneWay, int aTwoWay, int aRandomMultiplayer, int aInviteMultiplayer);
    void SetNitroUsage(bool aEnabled);
    void SetDailyBonusAnimationEnabled(bool aEnabled);
    void SetSearching(const std::string& aText, bool aSearching);

private:
    enum class ECounter
    {
        eCash,
        eGold,
        eCredits
    };
    void CountTo(ECounter aCounter, UILabel* aLabel, int aValue, bool aWithEffect, float aAnimationTime);

    MenuManager& mView;
    std::array<std::unique_ptr<PointsCounter>, 3> mCounters;
};

} // namespace vel

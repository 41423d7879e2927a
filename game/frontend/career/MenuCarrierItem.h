#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>
#include <vector>

namespace vel
{

class GameObject;
class MenuCarrierManager;

// One tile of the career menu: the mission's kind, reward and bonus, its mark (locked, open,
// done, done with bonus) and either the rating it requires or the best score once done.
class MenuCarrierItem : public Behaviour
{
public:
    static constexpr const char* BONUS_SPRITE_PATH = "MainWidget/BonusValueSprite";
    static constexpr const char* COMPLETED_CHECK_PATH = "MainWidget/ValueCompletedCheck";
    static constexpr const char* ONLINE_COIN_SPRITE = "onlineCoin";

    // Set by the scene.
    Ref<MenuCarrierManager> mManager;
    int ID = 0;
    Ref<UILabel> LevelName;
    Ref<UISprite> LevelSprite;
    Ref<UILabel> PriceValueLabel;
    Ref<UILabel> BonusValueLabel;
    Ref<UILabel> PerformanceRatingValue;
    Ref<UILabel> PerformanceRating;
    std::vector<Ref<GameObject>> EnabledMarkList;
    std::vector<Ref<GameObject>> DisabledMarkList;
    std::vector<Ref<GameObject>> Enabled2MarkList;

    void Awake() override;

    void SetLevelName(const std::string& aName);
    void SetLevelSprite(const std::string& aSpriteName);
    void SetPriceBonus(const std::string& aPrice, const std::string& aBonus, bool aBonusIsOnlineCredit);
    void MarkItem(int aMode);
    // aCurrentRating below 0: no car measured yet; the required rating is shown uncoloured.
    void SetPerformanceRating(int aRating, int aCurrentRating, int aMaxScore);
    void SetPosition(const Vector3& aPosition);

    int Mark() const { return mMark; }
    UISprite* BonusSprite() const { return mBonusSprite.Get(); }
    UISprite* BonusValueCompletedCheckSprite() const { return mBonusValueCompletedCheckSprite.Get(); }

private:
    Ref<UISprite> mBonusSprite;
    Ref<UISprite> mBonusValueCompletedCheckSprite;
    int mMark = -1;
};

} // namespace vel

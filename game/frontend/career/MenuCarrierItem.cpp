/*
 * Draws one mission tile from values handed to it by the career menu. Awake registers the tile
 * with its manager and finds two sprites by path; the setters then fill whichever widgets exist
 * and skip the others. The mark set by MarkItem is state that SetPerformanceRating reads to choose
 * between the required rating and the best score, so MarkItem has to run first.
 */
#include "game/frontend/career/MenuCarrierItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/Config.h"
#include "game/frontend/career/MenuCarrierManager.h"
#include "game/localisation/LocalizedStringBuilder.h"

namespace vel
{

namespace
{
void ShowAll(const std::vector<Ref<GameObject>>& aList, bool aShown)
{
    for (const Ref<GameObject>& item : aList)
        if (GameObject* object = item.Get())
            object->SetActive(aShown);
}

// Scales channels from 0..255 to 0..1, so 255 becomes 1.0 and 51 becomes 0.2.
Color FromConfig(const Color32& aColor)
{
    return Color(aColor.r / 255.0f, aColor.g / 255.0f, aColor.b / 255.0f, aColor.a / 255.0f);
}

// Top and bottom offsets of a label from its tile's bottom edge.
void Place(UILabel* aLabel, int aTop, int aBottom)
{
    if (aLabel == nullptr)
        return;
    // The relative parts are passed back as they are; just the absolute offsets change, so the
    // label stays tied to the same edge.
    const UIEdgeAnchor& top = aLabel->TopAnchor();
    const UIEdgeAnchor& bottom = aLabel->BottomAnchor();
    aLabel->SetTopAnchor(top.mRelative, aTop);
    aLabel->SetBottomAnchor(bottom.mRelative, aBottom);
    aLabel->UpdateAnchors();
}
} // namespace

void MenuCarrierItem::Awake()
{
    // Registration uses ID, which must be set before Awake; the manager cannot reach the tile
    // until then.
    if (MenuCarrierManager* manager = mManager.Get())
        manager->Add(*this);
    if (Transform* bonus = GetTransform()->Find(BONUS_SPRITE_PATH))
        mBonusSprite = bonus->GetComponent<UISprite>();
    if (Transform* check = GetTransform()->Find(COMPLETED_CHECK_PATH))
        mBonusValueCompletedCheckSprite = check->GetComponent<UISprite>();
}

void MenuCarrierItem::SetLevelName(const std::string& aName)
{
    if (UILabel* label = LevelName.Get())
        label->SetText(aName);
}

void MenuCarrierItem::SetLevelSprite(const std::string& aSpriteName)
{
    if (UISprite* sprite = LevelSprite.Get())
        sprite->SetSpriteName(aSpriteName);
}

void MenuCarrierItem::SetPriceBonus(const std::string& aPrice, const std::string& aBonus,
                                    bool aBonusIsOnlineCredit)
{
    if (UILabel* price = PriceValueLabel.Get())
        price->SetText(aPrice);
    if (UILabel* bonus = BonusValueLabel.Get())
        bonus->SetText(aBonus);
    // Nothing is put back for an ordinary bonus: a tile once given the online coin keeps that
    // sprite on later calls.
    if (!aBonusIsOnlineCredit)
        return;
    if (UISprite* sprite = mBonusSprite.Get())
        sprite->SetSpriteName(ONLINE_COIN_SPRITE);
    if (UISprite* check = mBonusValueCompletedCheckSprite.Get())
        check->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void MenuCarrierItem::MarkItem(int aMode)
{
    mMark = aMode;
    // The lists overlap by mode: -1 shows the disabled marks, 0 shows none, 1 the enabled marks,
    // and 2 the enabled marks together with the second set.
    ShowAll(EnabledMarkList, aMode >= 1);
    ShowAll(DisabledMarkList, aMode == -1);
    ShowAll(Enabled2MarkList, aMode == 2);
}

void MenuCarrierItem::SetPerformanceRating(int aRating, int aCurrentRating, int aMaxScore)
{
    UILabel* value = PerformanceRatingValue.Get();
    UILabel* caption = PerformanceRating.Get();
    // Locked (-1) and open (0) tiles show the rating the mission asks for; done tiles go on to the
    // score below. The two layouts place the labels differently, so both branches set the anchors
    // again.
    if (mMark <= 0)
    {
        Place(value, 83, 51);
        Place(caption, 50, 0);
        Color color = FromConfig(Config::Menu::WhitColor);
        if (aCurrentRating >= 0)
        {
            // For a required rating of 300, a car at 299 is red, 300 to 309 yellow and 310 or more
            // green.
            if (aCurrentRating < aRating)
                color = FromConfig(Config::Menu::RedColor);
            else if (aCurrentRating < aRating + 10)
                color = FromConfig(Config::Menu::YellowColor);
            else
                color = FromConfig(Config::Menu::GreenColor);
        }
        if (value)
        {
            value->SetColor(color);
            value->SetText(std::to_string(aRating));
        }
        if (caption)
        {
            caption->SetColor(color);
            caption->SetText(LocalizedStringBuilder::PerformanceRatingRequierd());
        }
        return;
    }
    Place(value, 43, 11);
    Place(caption, 96, 46);
    if (value)
    {
        value->SetColor(FromConfig(Config::Menu::WhitColor));
        // A score below 1 counts as no score yet and shows a dash.
        value->SetText(aMaxScore >= 1 ? std::to_string(aMaxScore) : std::string("-"));
    }
    if (caption)
    {
        caption->SetColor(FromConfig(Config::Menu::GreenColor));
        caption->SetText("\n" + LocalizedStringBuilder::HighScore());
    }
}

void MenuCarrierItem::SetPosition(const Vector3& aPosition)
{
    GetTransform()->SetLocalPosition(aPosition);
}

} // namespace vel

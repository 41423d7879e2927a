/*
 * Runs the career menu's mission list: it keeps the tiles by ID, moves the current stage past
 * finished missions, paints the tiles and handles the choice of a mission. Tiles register through
 * Add, and updates skip numbers without a tile. A choice arrives from the selector's callback or
 * by a direct call, and both end in the same processing, which sets the availability and rating
 * flags and raises the race info event. Tile ID, list position + 1 and mission index have to be
 * the same number.
 */
#include "game/frontend/career/MenuCarrierManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/frontend/career/MenuCarrierItem.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/shell/controls/IItemSelectInterface.h"

namespace vel
{

const char* MenuCarrierManager::LevelSpriteName(PlayerData::CarrierInfo::ECarrierInfoType aType)
{
    switch (aType)
    {
    case PlayerData::CarrierInfo::ECarrierInfoType::eCheckPoint:
        return "CheckPointCarrier";
    case PlayerData::CarrierInfo::ECarrierInfoType::eTime:
        return "Against Time";
    case PlayerData::CarrierInfo::ECarrierInfoType::eOvertake:
        return "OvertakeCarrier";
    case PlayerData::CarrierInfo::ECarrierInfoType::ePointBased:
        return "PointCarrier";
    }
    // Reached by a value outside the listed types, which then gets the checkpoint picture.
    return "CheckPointCarrier";
}

void MenuCarrierManager::Start()
{
    Subscribe();
    if (SoundController.Get())
        mSound = MenuSoundRef(SoundController.Get());
}

void MenuCarrierManager::Subscribe()
{
    // Called from Start and again from OnCarrierModeScrollClickedProcess, whichever comes first;
    // the flag keeps the handler from being added twice. A selector that is not found leaves the
    // flag unset, so the next call tries again.
    if (mSubscribed)
        return;
    IItemSelectInterface* selector = CarrierModeSelector();
    if (selector == nullptr)
        return;
    // The handler captures a Ref instead of this and tests it when called, so a selection after
    // the manager is gone does nothing.
    Ref<MenuCarrierManager> self(this);
    mScrollHandler = selector->AddOnItemSelected(
        [self](const std::string& aName)
        {
            if (MenuCarrierManager* live = self.Get())
                live->OnCarrierModeScrollClicked(aName);
        });
    mSubscribed = true;
}

void MenuCarrierManager::OnDestroy()
{
    // The handler value means something only after a successful Subscribe, hence the test of the
    // flag.
    if (IItemSelectInterface* selector = mCarrierModeSelector.Get(); selector && mSubscribed)
        selector->RemoveOnItemSelected(mScrollHandler);
}

IItemSelectInterface* MenuCarrierManager::CarrierModeSelector()
{
    // Looked up on first use and then kept; the search is repeated while the reference is empty.
    if (!mCarrierModeSelector.Get())
        if (Transform* carrier = CarrierModeSelectorObject.Get())
            mCarrierModeSelector.Set(carrier->GetGameObject()->GetComponent<IItemSelectInterface>());
    return mCarrierModeSelector.Get();
}

void MenuCarrierManager::Add(MenuCarrierItem& aItem)
{
    // A second tile with the same ID replaces the first one.
    mItemsByID[aItem.ID] = &aItem;
}

MenuCarrierItem* MenuCarrierManager::Item(int aID) const
{
    const auto found = mItemsByID.find(aID);
    return found != mItemsByID.end() ? found->second.Get() : nullptr;
}

void MenuCarrierManager::SetLevelNames()
{
    const int count = PlayerData::CarrierInfo::InfoCount();
    for (int n = 1; n <= count; ++n)
        if (MenuCarrierItem* item = Item(n))
            item->SetLevelName(LocalizedStringBuilder::Level() + " " + std::to_string(n));
}

int MenuCarrierManager::CurrentRating()
{
    // The garage measures its car a moment after the menu starts; a screen prepared before
    // that asks for the record now rather than reading one that does not exist.
    if (!Config::Game::PlayerVehiclePerformancedata && PerformanceDataProvider)
        PerformanceDataProvider();
    const auto& data = Config::Game::PlayerVehiclePerformancedata;
    // -1 stands for no measured car; tiles then show the rating in white and the gate lets the
    // player through.
    return data ? data->PerformanceRating : -1;
}

void MenuCarrierManager::AdjustCarrierModeUI()
{
    const std::vector<PlayerData::CarrierInfo*> list = PlayerData::CarrierInfo::GetCarrierInfoList();
    const int count = static_cast<int>(list.size());
    PlayerData& data = PlayerData::Instance();
    // Searches backwards for the furthest finished mission and makes the one after it current. It
    // starts at count - 2 because the last mission has no successor. With missions 1 to 4 of 10
    // done, p stops at 3 and mission 5 becomes the stage.
    for (int p = count - 2; p >= 0; --p)
    {
        if (!list[static_cast<std::size_t>(p)]->Done())
            continue;
        if (PlayerData::CarrierInfo* next =
                PlayerData::CarrierInfo::GetCarrierInfoByIndex(list[p]->Index + 1))
            data.SetCurrentCarrierStage(next->Name());
        break;
    }
    PlayerData::CarrierInfo* current =
        PlayerData::CarrierInfo::GetCarrierInfoByName(data.CurrentCarrierStage());
    if (current == nullptr)
        return;
    int c = current->Index;
    // Read once before the loop, so the tiles are compared with the same figure and the provider
    // is not asked again per tile.
    const int rating = CurrentRating();
    for (int position = 0; position < count; ++position)
    {
        PlayerData::CarrierInfo& mission = *list[static_cast<std::size_t>(position)];
        const int key = position + 1;
        MenuCarrierItem* item = Item(key);
        if (item == nullptr)
            continue;
        item->SetLevelSprite(LevelSpriteName(mission.Type));
        const int doneMark = mission.DoneWithBonus() ? 2 : 1;
        // With the stage at 5, tiles 1 to 4 are marked done or open, tile 5 is handled below and
        // tiles from 6 on are locked.
        if (key < c)
        {
            item->MarkItem(mission.Done() ? doneMark : 0);
        }
        else if (key == c)
        {
            if (mission.Done())
            {
                item->MarkItem(doneMark);
                // Moving c along with the stage lets the next pass find key == c, so the following
                // tile is opened in this same loop instead of being locked.
                if (c < count)
                    if (PlayerData::CarrierInfo* next =
                            PlayerData::CarrierInfo::GetCarrierInfoByIndex(current->Index + 1))
                    {
                        data.SetCurrentCarrierStage(next->Name());
                        c = next->Index;
                    }
            }
            else
            {
                item->MarkItem(0);
            }
        }
        else
        {
            item->MarkItem(-1);
        }
        item->SetPriceBonus(std::to_string(mission.Price), std::to_string(mission.Bonus),
                            mission.BonusIsOnlineCredit);
        // Has to follow MarkItem, as the tile picks rating or score by its mark.
        item->SetPerformanceRating(mission.PerformanceRating, rating, mission.Score());
    }
}

void MenuCarrierManager::OnCarrierModeScrollClicked(const std::string& aName)
{
    // Choosing the mission that is already shown makes no sound and raises no event.
    if (aName == mCurrentItemName)
        return;
    mSound.PlayButtonSound();
    _OnCarrierModeScrollClickedProcess(aName);
}

void MenuCarrierManager::OnCarrierModeScrollClickedProcess(const std::string& aName)
{
    // The direct way in: it subscribes if Start has not managed to, sets the selector to the
    // current stage and processes aName without the click sound or the same-name test.
    Subscribe();
    if (IItemSelectInterface* selector = CarrierModeSelector())
        selector->SelectItem(PlayerData::Instance().CurrentCarrierStage(), false);
    _OnCarrierModeScrollClickedProcess(aName);
}

void MenuCarrierManager::_OnCarrierModeScrollClickedProcess(const std::string& aName)
{
    mSelectedCarrierInfo = PlayerData::CarrierInfo::GetCarrierInfoByName(aName);
    PlayerData& data = PlayerData::Instance();
    PlayerData::CarrierInfo* stage = PlayerData::CarrierInfo::FindCarrierInfo(data.CurrentCarrierStage());
    // An unknown name or stage leaves the flags as they were and raises no event.
    if (mSelectedCarrierInfo != nullptr && stage != nullptr)
    {
        const int rating = CurrentRating();
        // Without a measured car the gate cannot judge; the race start measures it anyway.
        mVehiclePerformanceRatingOK =
            rating < 0 || rating >= mSelectedCarrierInfo->PerformanceRating || mSelectedCarrierInfo->Done();
        // A mission beyond the current stage is locked, and the stored selection stays on the
        // previous choice. With the stage at 5, mission 5 can be selected and mission 6 cannot.
        if (stage->Index < mSelectedCarrierInfo->Index)
        {
            mSelectedCarrierAvailable = false;
        }
        else
        {
            mSelectedCarrierAvailable = true;
            data.SetSelectedCarrierStage(mSelectedCarrierInfo->Name());
        }
        // Raised for locked missions too, so listeners get the race details of whatever is shown.
        CarrierRaceInfoEvent.Invoke(mSelectedCarrierInfo->LevelType, mSelectedCarrierInfo->TimeOfDayType,
                                    mSelectedCarrierInfo->WayType);
    }
    // Remembered even when the lookup failed, so a repeated click on that name is ignored as well.
    mCurrentItemName = aName;
}

} // namespace vel

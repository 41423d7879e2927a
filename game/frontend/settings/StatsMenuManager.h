/*
 * Declares the labels of the statistics panel in three groups that Initialize fills in order: the
 * statistics, the values that count towards points, and the points themselves. A label left unset
 * in the scene is skipped.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace vel
{

class UILabel;

// The statistics panel: the lifetime statistics and the driver points made of them, filled
// from the stored values every time the panel opens.
class StatsMenuManager : public Behaviour
{
public:
    // Stored distances and speeds are divided by this for imperial display, so 80 becomes 50.
    static constexpr float MILES_FACTOR = 1.6f;

    // Set by the scene.
    Ref<UILabel> PlayerNameLabel;
    Ref<UILabel> StatsTotalDistanceValueLabel;
    Ref<UILabel> StatsTotalOvertakesValueLabel;
    Ref<UILabel> StatsTotalComboValueLabel;
    Ref<UILabel> StatsReverseDirTimeValueLabel;
    Ref<UILabel> StatsHighSpeedTimeValueLabel;
    Ref<UILabel> StatsMultiplayerRaceWinValueLabel;
    Ref<UILabel> StatsMoneyEarnedValueLabel;
    Ref<UILabel> StatsMoneySpendValueLabel;
    Ref<UILabel> StatsCoinEarnedValueLabel;
    Ref<UILabel> StatsNumberOfGamesPlayedValueLabel;
    Ref<UILabel> StatsTotalRaceTimeValueLabel;
    Ref<UILabel> StatsMaxSpeedValueLabel;
    Ref<UILabel> StatsAverageSpeedValueLabel;
    Ref<UILabel> StatsNumberOfCrashesValueLabel;
    Ref<UILabel> StatsNumberOfNitroUsedValueLabel;

    // These repeat the text of their Stats counterparts, except the career level, which has none
    // and is written directly.
    Ref<UILabel> PointTotalDistanceValueLabel;
    Ref<UILabel> PointTotalOvertakesValueLabel;
    Ref<UILabel> PointTotalComboValueLabel;
    Ref<UILabel> PointReverseDirTimeValueLabel;
    Ref<UILabel> PointCarrierLevelValueLabel;
    Ref<UILabel> PointMultiplayerRaceWinValueLabel;
    Ref<UILabel> PointMoneyEarnedValueLabel;
    Ref<UILabel> PointCoinEarnedValueLabel;

    // Points earned by each value above, with the sum in PointTotalPointLabel.
    Ref<UILabel> PointTotalDistanceLabel;
    Ref<UILabel> PointTotalOvertakesLabel;
    Ref<UILabel> PointTotalComboLabel;
    Ref<UILabel> PointReverseDirTimeLabel;
    Ref<UILabel> PointCarrierLevelLabel;
    Ref<UILabel> PointMultiplayerRaceWinLabel;
    Ref<UILabel> PointMoneyEarnedLabel;
    Ref<UILabel> CoinEarnedSpendLabel;
    Ref<UILabel> PointTotalPointLabel;

    // Shows a snapshot: later changes to the data appear only after another call.
    void Initialize();
};

} // namespace vel

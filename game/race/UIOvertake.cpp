/*
 * Shows a short "+" text for each overtake, which fades in, then rises while fading out. Overtake
 * fills the slot at index and moves index on, and Update advances the running slots and switches
 * their labels off at the end. mSlots runs parallel to OvertakeLabels, and Place turns a slot's
 * elapsed time into the label's height.
 */
#include "game/race/UIOvertake.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace vel
{

void UIOvertake::Start()
{
    mSlots.assign(OvertakeLabels.size(), Slot{});
    for (const Ref<UILabel>& label : OvertakeLabels)
        if (UILabel* live = label.Get())
            live->GetGameObject()->SetActive(false);
    index = 0;
}

const std::string& UIOvertake::SlotText(int aSlot) const
{
    // Static, so the returned reference stays valid for an index out of range.
    static const std::string EMPTY;
    return aSlot >= 0 && aSlot < static_cast<int>(mSlots.size())
               ? mSlots[static_cast<std::size_t>(aSlot)].Text
               : EMPTY;
}

float UIOvertake::SlotAlpha(int aSlot) const
{
    return aSlot >= 0 && aSlot < static_cast<int>(mSlots.size())
               ? mSlots[static_cast<std::size_t>(aSlot)].Alpha
               : 0.0f;
}

void UIOvertake::Overtake(int aPosition, const std::string& aText)
{
    // Covers a call before Start, or a label list changed since, so that slots and labels match in
    // number.
    if (mSlots.size() != OvertakeLabels.size())
        mSlots.resize(OvertakeLabels.size());
    if (mSlots.empty())
        return;
    const auto slot = static_cast<std::size_t>(index);
    if (slot < Containers.size())
        if (GameObject* container = Containers[slot].Get())
        {
            // The sign alone picks the side: 3 gives x = 250, -1 gives -250 and 0 stays centred.
            const float x = aPosition > 0 ? SIDE_OFFSET : (aPosition < 0 ? -SIDE_OFFSET : 0.0f);
            container->GetTransform()->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        }
    Slot& entry = mSlots[slot];
    entry.Text = "+" + aText;
    // A label still showing counts as shown at once: it skips the fade-in.
    const bool stillShown = entry.Running;
    entry.Running = true;
    // A reused slot restarts at 0.1 s with full alpha, so its text changes without a blink and
    // begins the rise again from the bottom.
    entry.Elapsed = stillShown ? FADE_IN_SECONDS : 0.0f;
    entry.Alpha = stillShown ? 1.0f : 0.0f;
    if (UILabel* label = OvertakeLabels[slot].Get())
    {
        label->SetText(entry.Text);
        label->SetAlpha(entry.Alpha);
        label->GetGameObject()->SetActive(true);
    }
    Place(index);
    // With three labels the slots go 0, 1, 2, 0, so the one reused is the one filled longest ago.
    index = (index + 1) % static_cast<int>(mSlots.size());
}

void UIOvertake::Place(int aSlot)
{
    const auto slot = static_cast<std::size_t>(aSlot);
    const Slot& entry = mSlots[slot];
    // Stays 0 during the fade-in. At 0.6 s elapsed it is (0.6 - 0.1) / 1 = 0.5, which puts the
    // label 150 units up.
    const float rise = std::clamp((entry.Elapsed - FADE_IN_SECONDS) / RISE_SECONDS, 0.0f, 1.0f);
    if (UILabel* label = OvertakeLabels[slot].Get())
    {
        label->GetTransform()->SetLocalPosition(Vector3(0.0f, RISE * rise, 0.0f));
        label->SetAlpha(entry.Alpha);
    }
}

void UIOvertake::Update()
{
    const float dt = Time::UnscaledDeltaTime();
    for (std::size_t i = 0; i < mSlots.size(); ++i)
    {
        Slot& entry = mSlots[i];
        if (!entry.Running)
            continue;
        entry.Elapsed += dt;
        // Alpha climbs to 1 over the first 0.1 s, then falls over the next second: 0.5 at 0.05 s,
        // 1 at 0.1 s and 0.5 again at 0.6 s. The slot ends at 1.1 s.
        if (entry.Elapsed < FADE_IN_SECONDS)
            entry.Alpha = entry.Elapsed / FADE_IN_SECONDS;
        else
            entry.Alpha = std::clamp(1.0f - (entry.Elapsed - FADE_IN_SECONDS) / RISE_SECONDS, 0.0f, 1.0f);
        Place(static_cast<int>(i));
        if (entry.Elapsed >= FADE_IN_SECONDS + RISE_SECONDS)
        {
            entry.Running = false;
            entry.Alpha = 0.0f;
            if (UILabel* label = OvertakeLabels[i].Get())
                label->GetGameObject()->SetActive(false);
        }
    }
}

} // namespace vel

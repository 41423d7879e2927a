#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"

namespace vel
{

// One rising "+..." label beside the car per overtake, on the overtaken car's side; the label
// slots are reused in turn.
class UIOvertake : public Behaviour
{
public:
    static constexpr float SIDE_OFFSET = 250.0f;
    static constexpr float RISE = 300.0f;
    static constexpr float FADE_IN_SECONDS = 0.1f;
    static constexpr float RISE_SECONDS = 1.0f;

    // Scene references: one container per label slot.
    std::vector<Ref<GameObject>> Containers;
    std::vector<Ref<UILabel>> OvertakeLabels;

    void Start() override;
    void Update() override;

    void Overtake(int aPosition, const std::string& aText);

    int NextSlot() const { return index; }
    const std::string& SlotText(int aSlot) const;
    float SlotAlpha(int aSlot) const;

private:
    struct Slot
    {
        std::string Text;
        float Elapsed = 0.0f;
        float Alpha = 0.0f;
        bool Running = false;
    };
    void Place(int aSlot);

    std::vector<Slot> mSlots;
    int index = 0;
};

} // namespace vel

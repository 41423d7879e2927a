/*
 * Holds the two stages a line passes through: AddMessage puts it in a queue, and the next Update
 * moves it into the history from which the displayed text is built. DisplayText therefore lags
 * behind AddMessage until that Update has run.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace vel
{

// An on-screen log of the last lines received, anchored at one of nine screen places.
class DebugStreamer : public ZQVSingleManager<DebugStreamer>
{
public:
    // The values index the table of places in the source file, so a reordering has to be made in
    // both.
    enum class EAnchor
    {
        eUpperLeft,
        eUpperCenter,
        eUpperRight,
        eMiddleLeft,
        eMiddleCenter,
        eMiddleRight,
        eLowerLeft,
        eLowerCenter,
        eLowerRight
    };

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void AddMessage(std::string aMessage) { messages.push_back(std::move(aMessage)); }
    const std::string& DisplayText() const { return displayText; }

    bool showLineMovement = false;
    EAnchor anchorAt = EAnchor::eMiddleCenter;
    int numberOfLines = 16;
    int pixelOffset = 10;

private:
    void Place();

    std::vector<std::string> messages;
    Ref<GameObject> guiObj;
    Ref<UILabel> guiTxt;
    // This and _pixelOffset hold the values last used for placing; a difference from the public
    // pair makes Update place the label again.
    EAnchor _anchorAt = EAnchor::eMiddleCenter;
    int _pixelOffset = 10;
    std::deque<std::string> messageHistory;
    std::string displayText;
    int patternIndex = 0;
    static constexpr std::array<const char*, 4> pattern = {"-", "\\", "|", "/"};
};

} // namespace vel

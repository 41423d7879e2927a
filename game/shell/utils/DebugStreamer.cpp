/*
 * Puts a red text label under the interface root and refills it with the newest lines received.
 * Awake creates the label's object and places it; Update then follows changes of anchor or offset,
 * moves queued lines into a history, trims that and joins it into the label's text. The label and
 * its object are held through references that are tested before use, and OnDisable destroys the
 * object.
 */
#include "game/shell/utils/DebugStreamer.h"

#include "engine/ui/UIRoot.h"

namespace vel
{
namespace
{
// The rows of the table below are picked by the numeric value of EAnchor, so their order must stay
// that of the enum.
struct AnchorPlace
{
    float mX;
    float mY;
    EUITextAlignment mAlignment;
    int mOffsetX;
    int mOffsetY;
};

// Screen place (0..1 from the bottom-left), alignment and pixel offset in units of the offset.
constexpr std::array<AnchorPlace, 9> PLACES = {{
    {0.0f, 1.0f, EUITextAlignment::eLeft, 1, -1},
    {0.5f, 1.0f, EUITextAlignment::eCenter, 0, -1},
    {1.0f, 1.0f, EUITextAlignment::eRight, -1, -1},
    {0.0f, 0.5f, EUITextAlignment::eLeft, 1, 0},
    {0.5f, 0.5f, EUITextAlignment::eCenter, 0, 0},
    {1.0f, 0.5f, EUITextAlignment::eRight, -1, 0},
    {0.0f, 0.0f, EUITextAlignment::eLeft, 1, 1},
    {0.5f, 0.0f, EUITextAlignment::eCenter, 0, 1},
    {1.0f, 0.0f, EUITextAlignment::eRight, -1, 1},
}};
} // namespace

void DebugStreamer::Awake()
{
    // Lines queued before this point are dropped, not shown.
    messages.clear();
    UIRoot* root = Object::FindObjectOfType<UIRoot>();
    GameObject* object = GameObject::Create("Debug Streamer", root ? root->GetTransform() : nullptr);
    guiObj = object;
    auto* label = object->AddComponent<UILabel>();
    label->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    label->SetDimensions(1200, 700);
    guiTxt = label;
    _anchorAt = anchorAt;
    _pixelOffset = pixelOffset;
    Place();
}

void DebugStreamer::Place()
{
    UILabel* label = guiTxt.Get();
    if (!label)
        return;
    const AnchorPlace& place = PLACES[static_cast<std::size_t>(anchorAt)];
    label->SetAlignment(place.mAlignment);
    const UIRoot* root = UIRoot::Find(*label->GetTransform());
    const float width = root ? root->Width() : 0.0f;
    const float height = root ? root->Height() : 0.0f;
    // Positions are measured from the root's centre. On a 1280 by 720 root with an offset of 10,
    // the upper left place gives x = -640 + 10 = -630 and y = 360 - 10 = 350.
    label->GetTransform()->SetLocalPosition(Vector3((place.mX - 0.5f) * width + place.mOffsetX * pixelOffset,
                                                    (place.mY - 0.5f) * height + place.mOffsetY * pixelOffset,
                                                    0.0f));
}

void DebugStreamer::Update()
{
    if (anchorAt != _anchorAt || pixelOffset != _pixelOffset)
    {
        _anchorAt = anchorAt;
        _pixelOffset = pixelOffset;
        Place();
    }
    // Trimming and joining happen below this exit, so a changed numberOfLines shows up with the
    // next message.
    if (messages.empty())
        return;
    for (std::string& line : messages)
    {
        if (showLineMovement)
            line += std::string("\t") + pattern[static_cast<std::size_t>(patternIndex)];
        // The newest line goes to the front, which makes the back the oldest and the end to trim.
        messageHistory.push_front(std::move(line));
        patternIndex = (patternIndex + 1) % static_cast<int>(pattern.size());
    }
    messages.clear();
    while (static_cast<int>(messageHistory.size()) > std::max(numberOfLines, 0))
        messageHistory.pop_back();
    displayText.clear();
    // Walking backwards puts the oldest line at the top and the newest at the bottom.
    for (auto it = messageHistory.rbegin(); it != messageHistory.rend(); ++it)
    {
        if (!displayText.empty())
            displayText += '\n';
        displayText += *it;
    }
    if (UILabel* label = guiTxt.Get())
        label->SetText(displayText);
}

void DebugStreamer::OnDisable()
{
    if (GameObject* object = guiObj.Get())
        Object::DestroyImmediate(object);
}

} // namespace vel

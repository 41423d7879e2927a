/*
 * Gives an object's listener, adding one only when none exists, so callers share it; a null object
 * gives null.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace vel
{

UIEventListener* UIEventListener::Get(GameObject* aObject)
{
    if (!aObject)
        return nullptr;
    UIEventListener* listener = aObject->GetComponent<UIEventListener>();
    if (!listener)
        listener = aObject->AddComponent<UIEventListener>();
    // Done on each call, so a widget added later is covered too.
    if (UIWidget* widget = aObject->GetComponent<UIWidget>())
        widget->SetRaycastTarget(true);
    return listener;
}

} // namespace vel

#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace vel
{

enum class EUIKey
{
    eBackspace,
    eDelete,
    eReturn,
    eEscape,
    eLeft,
    eRight,
    eHome,
    eEnd
};

// What the interface system tells the components on a touched object. Every call has a
// default that does nothing; a component overrides what it answers.
class IUIEventHandlerInterface
{
public:
    virtual ~IUIEventHandlerInterface() = default;

    virtual void OnUIHover(bool /*aOver*/) {}
    virtual void OnUIPress(bool /*aPressed*/) {}
    virtual void OnUIClick() {}
    virtual void OnUIDragStart() {}
    // The movement since the last report, in screen pixels (+y up).
    virtual void OnUIDrag(const Vector2& /*aPixelDelta*/) {}
    virtual void OnUIDragEnd() {}
    virtual void OnUISelect(bool /*aSelected*/) {}
    virtual void OnUIKey(EUIKey /*aKey*/) {}
    virtual void OnUIText(const std::string& /*aText*/) {}
};

} // namespace vel

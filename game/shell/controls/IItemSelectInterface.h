#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace vel
{

// How screens see a list of named items: the selection event and selection by name.
class IItemSelectInterface
{
public:
    using SelectedHandler = std::function<void(const std::string&)>;

    virtual ~IItemSelectInterface() = default;
    virtual Event<const std::string&>::HandlerId AddOnItemSelected(SelectedHandler aHandler) = 0;
    virtual void RemoveOnItemSelected(Event<const std::string&>::HandlerId aId) = 0;
    virtual void SelectItem(const std::string& aName, bool aWithAnimation) = 0;
};

} // namespace vel

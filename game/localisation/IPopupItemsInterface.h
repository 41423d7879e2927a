#pragma once

#include <string>

namespace vel
{

// What a label element needs of a popup list widget: its item list, replaced item by item.
// The current selection is the widget's own and is left as it is.
class IPopupItemsInterface
{
public:
    virtual ~IPopupItemsInterface() = default;
    virtual void ClearItems() = 0;
    virtual void AddItem(std::string aItem) = 0;
};

} // namespace vel

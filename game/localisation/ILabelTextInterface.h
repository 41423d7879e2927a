#pragma once

#include <string>

namespace vel
{

// What a label element needs of a text label widget: a component that shows one text.
class ILabelTextInterface
{
public:
    virtual ~ILabelTextInterface() = default;
    virtual void SetText(std::string aText) = 0;
};

} // namespace vel

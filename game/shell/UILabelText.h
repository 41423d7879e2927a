#pragma once

#include "engine/core/Behaviour.h"
#include "game/localisation/ILabelTextInterface.h"

namespace vel
{

// Lets a label element of the localisation write into the toolkit label on the same object.
class UILabelText : public Behaviour, public ILabelTextInterface
{
public:
    void SetText(std::string aText) override;
};

} // namespace vel

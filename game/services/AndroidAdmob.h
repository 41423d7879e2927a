#pragma once

#include "game/services/ZQVAdmob.h"

namespace vel
{

// The first network with its Android unit ids: the variant the game makes.
class AndroidAdmob : public ZQVAdmob
{
public:
    void RetreiveAdUnitIDs() override;
};

} // namespace vel

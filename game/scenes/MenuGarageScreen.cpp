#include "game/scenes/MenuGarageScreen.h"

namespace vel
{

void BuildMenuGarageScreen(const MenuScenePanels&)
{
}

} // namespace vel

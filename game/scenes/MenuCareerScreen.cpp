#include "game/scenes/MenuCareerScreen.h"

namespace vel
{

void BuildMenuCareerScreen(const MenuScenePanels&)
{
}

} // namespace vel

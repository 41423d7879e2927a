#pragma once

namespace vel
{

struct MenuScenePanels;

// The career level list of the menu scene: one tile per mission in a scroll list, and the
// career menu component on the menu object.
void BuildMenuCareerScreen(const MenuScenePanels& aPanels);

} // namespace vel

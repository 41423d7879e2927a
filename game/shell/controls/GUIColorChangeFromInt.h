#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UIWidget.h"

#include <vector>

namespace vel
{

// Colours the object's widget from a table by index; the same index twice does nothing and
// an index outside the table changes nothing.
class GUIColorChangeFromInt : public Behaviour
{
public:
    std::vector<Color> Colors;

    void Awake() override;
    void SetValue(int aValue);

private:
    Ref<UIWidget> mWidget;
    int mOldValue = -1;
};

} // namespace vel

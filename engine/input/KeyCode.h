#pragma once

#include <string>
#include <string_view>

namespace vel
{

enum class EKeyCode
{
    eNone,
    eA,
    eB,
    eC,
    eD,
    eE,
    eF,
    eG,
    eH,
    eI,
    eJ,
    eK,
    eL,
    eM,
    eN,
    eO,
    eP,
    eQ,
    eR,
    eS,
    eT,
    eU,
    eV,
    eW,
    eX,
    eY,
    eZ,
    eAlpha0,
    eAlpha1,
    eAlpha2,
    eAlpha3,
    eAlpha4,
    eAlpha5,
    eAlpha6,
    eAlpha7,
    eAlpha8,
    eAlpha9,
    eSpace,
    eReturn,
    eEscape,
    eBackspace,
    eTab,
    eDelete,
    eUpArrow,
    eDownArrow,
    eLeftArrow,
    eRightArrow,
    eLeftShift,
    eRightShift,
    eLeftControl,
    eRightControl,
    eLeftAlt,
    eRightAlt,
    eF1,
    eF2,
    eF3,
    eF4,
    eF5,
    eF6,
    eF7,
    eF8,
    eF9,
    eF10,
    eF11,
    eF12,
    // Android's back button; Escape counts as back too.
    eBack,
    eCount
};

// Names as scripts write them: "A", "0", "Space", "Return", "Escape", "Up", "LeftShift",
// "F1", "Back" (case-insensitive). eNone for an unknown name.
EKeyCode KeyFromName(std::string_view aName);
std::string KeyName(EKeyCode aKey);

} // namespace vel

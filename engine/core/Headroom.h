#pragma once

#include <cstddef>

namespace vel
{

// Lists refilled every frame keep room for twice what they last held (and at least
// aMinimum), so a frame that shows a little more than those before it (a toast, a popup)
// fills them without allocating.
template <class List> void ReserveWithHeadroom(List& aList, std::size_t aCount, std::size_t aMinimum = 0)
{
    const std::size_t room = aCount * 2 > aMinimum ? aCount * 2 : aMinimum;
    if (aList.capacity() < room)
        aList.reserve(room);
}

template <class List> void ClearKeepingHeadroom(List& aList, std::size_t aMinimum = 0)
{
    ReserveWithHeadroom(aList, aList.size(), aMinimum);
    aList.clear();
}

} // namespace vel

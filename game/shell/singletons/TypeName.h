#pragma once

#include <string>
#include <typeinfo>

namespace vel
{

// The short run-time name of a type ("GameLoader" for vel::GameLoader), as scene objects
// made for singletons are named.
std::string ShortTypeName(const std::type_info& aType);

template <class T>
std::string ShortTypeName()
{
    return ShortTypeName(typeid(T));
}

} // namespace vel

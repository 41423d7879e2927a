/*
 * Turns a run-time type into its bare class name, keeping the raw name as the source when
 * demangling fails.
 */
#include "game/shell/singletons/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vel
{

std::string ShortTypeName(const std::type_info& aType)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : aType.name();
    // Template arguments go first, or the search for the last "::" could land inside them:
    // vel::Box<vel::Item> becomes vel::Box, then Box.
    if (const std::size_t open = name.find('<'); open != std::string::npos)
        name.erase(open);
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

} // namespace vel

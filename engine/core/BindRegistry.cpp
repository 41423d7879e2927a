/*
 * Keeps one table for the whole program, from a type name to a type test and the members bound
 * under that name. FindComponent uses the test to pick a component from an object, and
 * FindProperty or FindMethod gives the member whose Invoke can then act on it. Lookups answer null
 * for an unknown name.
 */
#include "engine/core/BindRegistry.h"

#include <map>
#include <tuple>

#include "engine/core/GameObject.h"

namespace vel
{
namespace
{
struct TypeEntry
{
    std::function<bool(Component&)> IsType;
    std::map<std::string, BoundMember, std::less<>> Properties;
    // Keyed by name and argument type, so overloads sit side by side.
    std::map<std::pair<std::string, std::string>, BoundMember> Methods;
};

std::map<std::string, TypeEntry, std::less<>>& Types()
{
    // Created on first use, so registration during another file's static initialisation finds it
    // ready.
    static std::map<std::string, TypeEntry, std::less<>> sTypes;
    return sTypes;
}
} // namespace

void BindRegistry::RegisterFinder(std::string aTypeName, std::function<bool(Component&)> aIsType)
{
    Types()[std::move(aTypeName)].IsType = std::move(aIsType);
}

void BindRegistry::AddMember(std::string aTypeName, std::string aName, bool aMethod, std::string aArgType,
                             BoundMember aMember)
{
    // Creates the entry if the type is not registered yet, so members and type may come in either
    // order; a repeated key replaces the earlier member.
    TypeEntry& entry = Types()[std::move(aTypeName)];
    if (aMethod)
        entry.Methods[{std::move(aName), std::move(aArgType)}] = std::move(aMember);
    else
        entry.Properties[std::move(aName)] = std::move(aMember);
}

bool BindRegistry::HasType(std::string_view aTypeName)
{
    const auto it = Types().find(aTypeName);
    // An entry made by AddMember alone has no type test and does not count as a type.
    return it != Types().end() && it->second.IsType;
}

Component* BindRegistry::FindComponent(const GameObject& aObject, std::string_view aTypeName)
{
    const auto it = Types().find(aTypeName);
    if (it == Types().end() || !it->second.IsType)
        return nullptr;
    for (const auto& component : aObject.Components())
        if (!component->IsDestroyed() && it->second.IsType(*component))
            return component.get();
    return nullptr;
}

const BoundMember* BindRegistry::FindProperty(std::string_view aTypeName, std::string_view aName)
{
    const auto it = Types().find(aTypeName);
    if (it == Types().end())
        return nullptr;
    const auto member = it->second.Properties.find(aName);
    // The pointer stays valid while other members are added, since map nodes do not move, but not
    // after Clear.
    return member == it->second.Properties.end() ? nullptr : &member->second;
}

const BoundMember* BindRegistry::FindMethod(std::string_view aTypeName, std::string_view aName, std::string_view aArgType)
{
    const auto it = Types().find(aTypeName);
    if (it == Types().end())
        return nullptr;
    const auto member = it->second.Methods.find({std::string(aName), std::string(aArgType)});
    return member == it->second.Methods.end() ? nullptr : &member->second;
}

void BindRegistry::Clear()
{
    Types().clear();
}

} // namespace vel

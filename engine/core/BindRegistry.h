#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace vel
{

class Component;
class GameObject;

// A value handed to a member bound by name.
using BindValue = std::variant<std::monostate, std::string, float, bool, int>;

enum class EBindType
{
    eNone,
    eString,
    eFloat,
    eBool,
    eInt,
    eOther
};

struct BoundMember
{
    EBindType Type = EBindType::eNone;
    std::function<void(Component&, const BindValue&)> Invoke;
};

// Finds component types, their settable properties and their methods by name, so scene
// data can wire a producer to a member it names in text.
class BindRegistry
{
public:
    template <class T>
    static void RegisterType(std::string aTypeName)
    {
        RegisterFinder(std::move(aTypeName), [](Component& aComponent) { return dynamic_cast<T*>(&aComponent) != nullptr; });
    }

    template <class T, class V>
    static void RegisterProperty(std::string aTypeName, std::string aName, std::function<void(T&, V)> aSetter)
    {
        AddMember(std::move(aTypeName), std::move(aName), false, {}, Wrap<T, V>(std::move(aSetter)));
    }

    // aArgType: "" for a method without arguments, else the argument's type name
    // ("string", "float", "bool", "int", or any other name for a type no delivery reaches).
    template <class T, class V>
    static void RegisterMethod(std::string aTypeName, std::string aName, std::string aArgType,
                               std::function<void(T&, V)> aMethod)
    {
        AddMember(std::move(aTypeName), std::move(aName), true, std::move(aArgType), Wrap<T, V>(std::move(aMethod)));
    }

    template <class T>
    static void RegisterMethod(std::string aTypeName, std::string aName, std::function<void(T&)> aMethod)
    {
        BoundMember member;
        member.Type = EBindType::eNone;
        member.Invoke = [fn = std::move(aMethod)](Component& aComponent, const BindValue&) {
            if (auto* typed = dynamic_cast<T*>(&aComponent))
                fn(*typed);
        };
        AddMember(std::move(aTypeName), std::move(aName), true, {}, std::move(member));
    }

    static bool HasType(std::string_view aTypeName);
    // The first component of the named type (or derived from it) on the object.
    static Component* FindComponent(const GameObject& aObject, std::string_view aTypeName);
    static const BoundMember* FindProperty(std::string_view aTypeName, std::string_view aName);
    static const BoundMember* FindMethod(std::string_view aTypeName, std::string_view aName, std::string_view aArgType);
    static void Clear();

private:
    static void RegisterFinder(std::string aTypeName, std::function<bool(Component&)> aIsType);
    static void AddMember(std::string aTypeName, std::string aName, bool aMethod, std::string aArgType, BoundMember aMember);

    template <class V>
    static constexpr EBindType TypeOf()
    {
        if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, const std::string&>)
            return EBindType::eString;
        else if constexpr (std::is_same_v<V, float>)
            return EBindType::eFloat;
        else if constexpr (std::is_same_v<V, bool>)
            return EBindType::eBool;
        else if constexpr (std::is_same_v<V, int>)
            return EBindType::eInt;
        else
            return EBindType::eOther;
    }

    template <class T, class V>
    static BoundMember Wrap(std::function<void(T&, V)> aFn)
    {
        using Plain = std::remove_cvref_t<V>;
        BoundMember member;
        member.Type = TypeOf<Plain>();
        member.Invoke = [fn = std::move(aFn)](Component& aComponent, const BindValue& aValue) {
            auto* typed = dynamic_cast<T*>(&aComponent);
            if (typed == nullptr)
                return;
            if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, float> ||
                          std::is_same_v<Plain, bool> || std::is_same_v<Plain, int>)
            {
                if (const auto* value = std::get_if<Plain>(&aValue))
                    fn(*typed, *value);
            }
        };
        return member;
    }
};

} // namespace vel

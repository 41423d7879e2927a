/*
 * Links one output channel to one property or method of a component on the same object, named by
 * text in the scene data. Bind resolves the names to a callable member and Start registers the
 * node, so Bind must have succeeded before Start or no values arrive. Each SetData overload then
 * converts its value to the member's type, or ignores it if there is no conversion, and Call
 * invokes the member while the target lives.
 */
#include "game/shell/output/OutputNode.h"

#include "engine/core/GameObject.h"
#include "engine/platform/TextUtils.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace vel
{
namespace
{
// Scene data may name a type with its namespace ("vel.UILabel", "vel::UILabel").
std::string_view LastName(std::string_view aName)
{
    // In "vel::UILabel" the last match is the second colon, which leaves "UILabel".
    const std::size_t dot = aName.find_last_of(".:");
    return dot == std::string_view::npos ? aName : aName.substr(dot + 1);
}

// Tries the full name first and the short one second; an empty result means the type is unknown.
std::string ResolveType(std::string_view aName)
{
    if (BindRegistry::HasType(aName))
        return std::string(aName);
    const std::string_view shortName = LastName(aName);
    if (shortName != aName && BindRegistry::HasType(shortName))
        return std::string(shortName);
    return {};
}

// The argument type as the registry names it; the long runtime type names in scene data map too.
std::string ResolveArgType(std::string_view aName)
{
    // For example, "System.Single" is cut to "Single" and then becomes "float".
    const std::string_view name = LastName(aName);
    if (name == "String" || name == "string")
        return "string";
    if (name == "Single" || name == "float")
        return "float";
    if (name == "Boolean" || name == "bool")
        return "bool";
    if (name == "Int32" || name == "int")
        return "int";
    return std::string(name);
}

int TruncateToInt(float aValue)
{
    if (std::isnan(aValue))
        return 0;
    // Casting a float outside int's range is undefined. The limit itself rounds up to 2147483648.0
    // as a float, so >= is needed to catch it. In range, 2.9 gives 2 and -2.9 gives -2.
    if (aValue >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (aValue <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(aValue);
}
} // namespace

void OutputNode::Bind()
{
    // Clears the old binding first, so each early return below leaves the node unbound.
    mTarget.Reset();
    mMember = {};
    mBound = false;

    const std::string type = ResolveType(componentName);
    if (type.empty())
        return;
    Component* target = BindRegistry::FindComponent(*GetGameObject(), type);
    if (!target)
        return;

    // A property wins over a method when both names resolve.
    if (const BoundMember* property = BindRegistry::FindProperty(type, PropertyName))
        mMember = *property;
    else if (MethodArg.empty())
    {
        const BoundMember* method = BindRegistry::FindMethod(type, MethodName, "");
        // A method that takes an argument cannot be driven without one: leave it unbound.
        if (!method || method->Type != EBindType::eNone)
            return;
        mMember = *method;
    }
    else
    {
        const BoundMember* method = BindRegistry::FindMethod(type, MethodName, ResolveArgType(MethodArg));
        // With an argument type named, a method that takes none is refused.
        if (!method || method->Type == EBindType::eNone)
            return;
        mMember = *method;
    }
    mTarget = target;
    mBound = static_cast<bool>(mMember.Invoke);
}

void OutputNode::Start()
{
    if (mBound)
        OutputManager::Instance().RegisterOutputNode(*this);
}

void OutputNode::Call(const BindValue& aValue)
{
    if (Component* target = mTarget.Get())
        mMember.Invoke(*target, aValue);
}

void OutputNode::SetData(const std::string& aValue)
{
    // Text is not parsed into other types. The prefix field is added after the value: "25" with
    // prefix "%" becomes "25%".
    if (mBound && mMember.Type == EBindType::eString)
        Call(aValue + prefix);
}

void OutputNode::SetData(int aValue)
{
    if (!mBound)
        return;
    switch (mMember.Type)
    {
    case EBindType::eString: Call(std::to_string(aValue) + prefix); break;
    case EBindType::eFloat: Call(static_cast<float>(aValue)); break;
    // Zero and negative numbers count as false.
    case EBindType::eBool: Call(aValue >= 1); break;
    case EBindType::eInt: Call(aValue); break;
    case EBindType::eNone:
    case EBindType::eOther: break;
    }
}

void OutputNode::SetData(float aValue)
{
    if (!mBound)
        return;
    switch (mMember.Type)
    {
    case EBindType::eString: Call(TextUtils::FormatFloat(aValue, stringFormat) + prefix); break;
    case EBindType::eFloat: Call(aValue); break;
    // Tests the untruncated value, so 0.5 is true here although an int member would get 0.
    case EBindType::eBool: Call(aValue > 0.0f); break;
    case EBindType::eInt: Call(TruncateToInt(aValue)); break;
    case EBindType::eNone:
    case EBindType::eOther: break;
    }
}

void OutputNode::SetData(bool aValue)
{
    // Unlike numbers, a bool reaches only bool members.
    if (mBound && mMember.Type == EBindType::eBool)
        Call(aValue);
}

void OutputNode::SetData()
{
    // The empty signal is the only one that calls methods without an argument; monostate fills the
    // unused value.
    if (mBound && mMember.Type == EBindType::eNone)
        Call(std::monostate{});
}

} // namespace vel

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/BindRegistry.h"
#include "engine/core/Ref.h"
#include "game/shell/output/OutputManager.h"

#include <string>

namespace vel
{

// Drives one member (named in the scene data) of a component on its own object from an
// output channel. Binds when created, registers with the scene's bus when it starts.
class OutputNode : public Behaviour
{
public:
    // Scene data, in the order a scene file holds them.
    OutputManager::EOutputChannel channel = OutputManager::EOutputChannel::ZERO;
    std::string componentName;
    std::string PropertyName;
    std::string MethodName;
    std::string MethodArg;
    std::string stringFormat = "0.00";
    // Appended after every value delivered as text.
    std::string prefix;

    void Awake() override { Bind(); }
    void Start() override;

    void SetData(const std::string& aValue);
    void SetData(int aValue);
    void SetData(float aValue);
    void SetData(bool aValue);
    void SetData();

    bool IsBound() const { return mBound; }
    EBindType MemberType() const { return mMember.Type; }

private:
    void Bind();
    void Call(const BindValue& aValue);

    Ref<Component> mTarget;
    BoundMember mMember;
    bool mBound = false;
};

} // namespace vel

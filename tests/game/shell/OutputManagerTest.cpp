/*
 * Tests a bus that sends values on numbered channels to component members found by name. The
 * fixture registers the members of Gauge in the bind registry; MakeNode puts a Gauge and an output
 * node on one object; a Step lets the node bind and join its channel. SetData then delivers to the
 * nodes of that channel, converting the value to the member's type or skipping the node when the
 * kinds do not fit. The gauge records what arrived, and the tests read it from there.
 */
#include "game/shell/output/OutputManager.h"
#include "game/shell/output/OutputNode.h"

#include "engine/core/BindRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vel
{
namespace
{

using Channel = OutputManager::EOutputChannel;

// A member type that none of the sent values convert to, used to show that a node can bind to a
// property without a usable conversion.
struct Opaque
{
};

// The numbers start at -100 so that a delivered 0 differs from no delivery. mTexts keeps the whole
// history, which reveals a text delivered twice where mText alone would not.
class Gauge : public Behaviour
{
public:
    std::string mText;
    float mValue = -100.0f;
    bool mOn = false;
    bool mOnSet = false;
    int mCount = -100;
    int mPings = 0;
    std::vector<std::string> mTexts;
};

class OutputBusTest : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The registry is static, so it is emptied before and after a test to keep registered
        // names from leaking between tests.
        BindRegistry::Clear();
        BindRegistry::RegisterType<Gauge>("Gauge");
        BindRegistry::RegisterProperty<Gauge, std::string>("Gauge", "Text", [](Gauge& aGauge, std::string aText) {
            aGauge.mText = aText;
            aGauge.mTexts.push_back(aText);
        });
        BindRegistry::RegisterProperty<Gauge, float>("Gauge", "Value", [](Gauge& aGauge, float aValue) { aGauge.mValue = aValue; });
        BindRegistry::RegisterProperty<Gauge, bool>("Gauge", "On", [](Gauge& aGauge, bool aOn) {
            aGauge.mOn = aOn;
            aGauge.mOnSet = true;
        });
        BindRegistry::RegisterProperty<Gauge, int>("Gauge", "Count", [](Gauge& aGauge, int aCount) { aGauge.mCount = aCount; });
        BindRegistry::RegisterProperty<Gauge, Opaque>("Gauge", "Look", [](Gauge&, Opaque) {});
        BindRegistry::RegisterMethod<Gauge>("Gauge", "Ping", [](Gauge& aGauge) { ++aGauge.mPings; });
        // The parameter type is registered as "float", while the test node below asks for
        // "System.Single"; the two must be taken as the same type.
        BindRegistry::RegisterMethod<Gauge, float>("Gauge", "Nudge", "float", [](Gauge& aGauge, float aValue) { aGauge.mValue = aValue; });
        SceneManager::RegisterScene("A", 0, [](Scene&) {});
        SceneManager::LoadScene("A");
    }

    void TearDown() override
    {
        BindRegistry::Clear();
        EngineFixture::TearDown();
    }

    struct Made
    {
        Gauge* mGauge;
        OutputNode* mNode;
    };

    // Builds a gauge and a node aimed at it. An empty aProperty or aMethod leaves that target out,
    // and aComponent is changed only to test an unknown type name. The node is not yet usable on
    // return: callers run Step before they send anything.
    Made MakeNode(Channel aChannel, std::string aProperty, std::string aMethod = {}, std::string aArg = {},
                  std::string aPrefix = {}, std::string aComponent = "Gauge")
    {
        // Fields are set inside a construction scope, as a scene builder sets them before Awake.
        ConstructionScope scope;
        GameObject* object = GameObject::Create("node");
        auto* gauge = object->AddComponent<Gauge>();
        auto* node = object->AddComponent<OutputNode>();
        node->channel = aChannel;
        node->componentName = std::move(aComponent);
        node->PropertyName = std::move(aProperty);
        node->MethodName = std::move(aMethod);
        node->MethodArg = std::move(aArg);
        node->prefix = std::move(aPrefix);
        return {gauge, node};
    }

    OutputManager& Bus() { return OutputManager::Instance(); }
};

TEST_F(OutputBusTest, FloatDeliveryByMemberType)
{
    Made text = MakeNode(Channel::ONE, "Text", {}, {}, " KM/H");
    Made value = MakeNode(Channel::ONE, "Value");
    Made on = MakeNode(Channel::ONE, "On");
    Made count = MakeNode(Channel::ONE, "Count");
    Step();
    // One send reaches the four nodes in their own types: text with two decimals and the suffix,
    // the float unchanged, the flag as true and the int as 3.
    Bus().SetData(Channel::ONE, 3.14159f);
    EXPECT_EQ(text.mGauge->mText, "3.14 KM/H");
    EXPECT_FLOAT_EQ(value.mGauge->mValue, 3.14159f);
    EXPECT_TRUE(on.mGauge->mOn);
    EXPECT_EQ(count.mGauge->mCount, 3);

    struct Case
    {
        float mValue;
        bool mOn;
        int mCount;
    };
    // A flag is true only for values above zero, so -0.1 and NaN give false. An int drops the
    // fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. 1e20 is held at the largest int and
    // NaN gives 0, since a plain C++ cast of either would be undefined.
    const Case cases[] = {{0.5f, true, 0},
                          {0.0f, false, 0},
                          {-0.1f, false, 0},
                          {2.9f, true, 2},
                          {-2.9f, false, -2},
                          {1e20f, true, std::numeric_limits<int>::max()},
                          {std::nanf(""), false, 0}};
    for (const Case& c : cases)
    {
        Bus().SetData(Channel::ONE, c.mValue);
        EXPECT_EQ(on.mGauge->mOn, c.mOn) << c.mValue;
        EXPECT_EQ(count.mGauge->mCount, c.mCount) << c.mValue;
    }
    Bus().SetData(Channel::ONE, 0.5f);
    EXPECT_EQ(text.mGauge->mText, "0.50 KM/H");
}

TEST_F(OutputBusTest, IntDeliveryByMemberType)
{
    Made text = MakeNode(Channel::FIVE, "Text");
    Made value = MakeNode(Channel::FIVE, "Value");
    Made on = MakeNode(Channel::FIVE, "On");
    Step();
    // As with floats, only positive numbers count as true, so -5 gives false although it is not
    // zero.
    const std::pair<int, bool> flags[] = {{0, false}, {-5, false}, {1, true}, {7, true}};
    for (const auto& [number, flag] : flags)
    {
        Bus().SetData(Channel::FIVE, number);
        EXPECT_EQ(on.mGauge->mOn, flag) << number;
    }
    Bus().SetData(Channel::FIVE, 1500);
    // An int is written without decimals or digit grouping, unlike a float sent to the same kind
    // of member.
    EXPECT_EQ(text.mGauge->mText, "1500");
    EXPECT_FLOAT_EQ(value.mGauge->mValue, 1500.0f);
    Bus().SetData(Channel::FIVE, -3);
    EXPECT_EQ(text.mGauge->mText, "-3");
}

TEST_F(OutputBusTest, TextAndFlagsOnlyReachTheirOwnKind)
{
    Made text = MakeNode(Channel::TWO, "Text", {}, {}, "!");
    Made value = MakeNode(Channel::TWO, "Value");
    Step();
    Bus().SetData(Channel::TWO, std::string("N"));
    Bus().SetData(Channel::TWO, true);
    // The history holds one entry, so the bool did not reach the text member. The prefix field is
    // put after the text: "N" becomes "N!".
    EXPECT_EQ(text.mGauge->mTexts, (std::vector<std::string>{"N!"}));
    // Still the starting value: neither the string nor the bool was converted to a number.
    EXPECT_FLOAT_EQ(value.mGauge->mValue, -100.0f);
}

TEST_F(OutputBusTest, NoArgumentMethodsAndTypedMethods)
{
    Made ping = MakeNode(Channel::SIXTEEN, "", "Ping");
    Made nudge = MakeNode(Channel::SIXTEEN, "", "Nudge", "System.Single");
    // Without a method argument the node looks for a Nudge that takes nothing. Only the float form
    // is registered, so it stays unbound.
    Made wrongArity = MakeNode(Channel::SIXTEEN, "", "Nudge");
    Step();
    EXPECT_TRUE(ping.mNode->IsBound());
    EXPECT_TRUE(nudge.mNode->IsBound());
    EXPECT_FALSE(wrongArity.mNode->IsBound());
    // The three sends separate the kinds: the one without data reaches Ping, the float reaches
    // Nudge, and the bool reaches neither. A wrong match would raise the ping count above 1.
    Bus().SetData(Channel::SIXTEEN);
    Bus().SetData(Channel::SIXTEEN, 4.0f);
    Bus().SetData(Channel::SIXTEEN, true);
    EXPECT_EQ(ping.mGauge->mPings, 1);
    EXPECT_FLOAT_EQ(nudge.mGauge->mValue, 4.0f);
}

TEST_F(OutputBusTest, UnknownNamesStayUnboundAndNeverRegister)
{
    Made unknownType = MakeNode(Channel::THREE, "Text", {}, {}, {}, "NoSuchType");
    Made unknownMember = MakeNode(Channel::THREE, "Nothing", "Nothing");
    // The property exists, so this node binds and is the one counted below, although its type can
    // take none of the values.
    Made opaque = MakeNode(Channel::THREE, "Look");
    Step();
    EXPECT_FALSE(unknownType.mNode->IsBound());
    EXPECT_FALSE(unknownMember.mNode->IsBound());
    EXPECT_TRUE(opaque.mNode->IsBound());
    EXPECT_EQ(Bus().NodeCount(Channel::THREE), 1);
    Bus().SetData(Channel::THREE, std::string("x"));
    // This object does have a Gauge with a Text property; the wrong component name alone keeps the
    // value away.
    EXPECT_EQ(unknownType.mGauge->mText, "");
}

TEST_F(OutputBusTest, RegistrationOrderAndOnce)
{
    std::vector<std::string> order;
    Made first = MakeNode(Channel::FOUR, "Text");
    Made second = MakeNode(Channel::FOUR, "Text");
    Step();
    // The node already joined during Step. Registering it again must not add an entry, or the
    // single send below would arrive twice.
    Bus().RegisterOutputNode(*first.mNode);
    EXPECT_EQ(Bus().NodeCount(Channel::FOUR), 2);
    Bus().SetData(Channel::FOUR, 1);
    EXPECT_EQ(first.mGauge->mTexts.size(), 1u);
    EXPECT_EQ(second.mGauge->mTexts.size(), 1u);
}

TEST_F(OutputBusTest, SwitchedOffNodeMissesValuesAndInactiveObjectStillReceives)
{
    Made switched = MakeNode(Channel::EIGHT, "Value");
    Made hidden = MakeNode(Channel::EIGHT, "Count");
    Step();
    // The two switches differ: a disabled node misses the value, while a node on an inactive
    // object still receives it.
    switched.mNode->SetEnabled(false);
    hidden.mNode->GetGameObject()->SetActive(false);
    Bus().SetData(Channel::EIGHT, 5.0f);
    EXPECT_FLOAT_EQ(switched.mGauge->mValue, -100.0f);
    EXPECT_EQ(hidden.mGauge->mCount, 5);
    switched.mNode->SetEnabled(true);
    // Enabling the node is enough for it to receive again; it is not registered anew by the test.
    Bus().SetData(Channel::EIGHT, 6.0f);
    EXPECT_FLOAT_EQ(switched.mGauge->mValue, 6.0f);
}

TEST_F(OutputBusTest, HighChannelsAndDestroyedNodesNeverCrash)
{
    Made high = MakeNode(Channel::TWENTYTHREE, "On");
    Made doomed = MakeNode(Channel::TWENTY, "Text");
    Made kept = MakeNode(Channel::TWENTY, "Text");
    Step();
    Bus().SetData(Channel::TWENTYTHREE, true);
    Bus().SetData(Channel::TWENTYTHREE, 2.0f);
    // No node listens on this channel, so the value is simply dropped.
    Bus().SetData(Channel::TWENTYONE, std::string("none"));
    EXPECT_TRUE(high.mGauge->mOn);
    Object::Destroy(doomed.mNode->GetGameObject());
    Step();
    // After the destroyed node is gone, the one behind it in the channel must still be served. The
    // send without data that follows leaves its text at "50.00".
    Bus().SetData(Channel::TWENTY, 50.0f);
    Bus().SetData(Channel::TWENTY);
    EXPECT_EQ(kept.mGauge->mText, "50.00");
    EXPECT_EQ(Bus().NodeCount(Channel::TWENTY), 1);
    // Numbers outside the channel range, above and below, must be ignored rather than used as an
    // index.
    Bus().SetData(static_cast<Channel>(99), 1.0f);
    Bus().SetData(static_cast<Channel>(-1), true);
}

} // namespace
} // namespace vel

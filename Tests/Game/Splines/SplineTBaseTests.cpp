#include "Game/Splines/SplineTBase.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

#include <string>

// Splines that know their owner, collecting the splines connected to them.

namespace SplineTBaseTests
{
ScriptRuntime::Image* Image();

class PieceOwner : public System::Object
{
    SCRIPT_CLASS(PieceOwner)
public:
    PieceOwner() {}
};

class OwnedSpline : public Game::SplineTBase<PieceOwner>
{
    SCRIPT_CLASS(OwnedSpline)
public:
    OwnedSpline() {}
};

}

template <>
struct Game::SplineTBaseInstances<SplineTBaseTests::PieceOwner>
{
    template <class B>
    static void Define(B& builder)
    {
        builder.template GenericInstance<&B::Self::template FindAllConnectedSplines<SplineTBaseTests::OwnedSpline>,
                                         SplineTBaseTests::OwnedSpline>("FindAllConnectedSplines");
    }
};

namespace SplineTBaseTests
{
namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<PieceOwner>();
    ScriptRuntime::ClassOf<OwnedSpline>();
}
}
SCRIPT_DEFINE_IMAGE(Image, "SplineTBaseTests.dll", Populate)
}

SCRIPT_DEFINE_CLASS(SplineTBaseTests::PieceOwner, System::Object, "", "PieceOwner", SplineTBaseTests::Image) {}
SCRIPT_DEFINE_CLASS(SplineTBaseTests::OwnedSpline, Game::SplineTBase<SplineTBaseTests::PieceOwner>, "", "OwnedSpline",
                    SplineTBaseTests::Image)
{
}

namespace SplineTBaseTestsLocal
{
using Game::BendyInterpolation;
using OrrinEngine::Vector3;
using SplineTBaseTests::OwnedSpline;
using SplineTBaseTests::PieceOwner;
using OwnedList = System::Collections::Generic::List<OwnedSpline*>;

class SplineTBaseTest : public SplineSceneTest
{
protected:
    SplineTBaseTest() { m_TestImage = SplineTBaseTests::Image(); }

    OwnedSpline* Owned(const char* name, float x, PieceOwner* owner)
    {
        OwnedSpline* spline = MakeSpline<OwnedSpline>({Vector3(x, 0, 0), Vector3(x + 1, 0, 0)},
                                                      BendyInterpolation::Linear, false, name);
        spline->owner = owner;
        return spline;
    }
    static Game::BendySplineSegment* End(OwnedSpline* spline, int index)
    {
        return spline->get_ControlPoints()->get_Item(index);
    }
};

// The generic class is an instance over its owner type, a spline of the toolkit with an owner field.
TEST_F(SplineTBaseTest, IsAGenericSplineOverItsOwner)
{
    ScriptRuntime::Class* klass = ScriptRuntime::ClassOf<Game::SplineTBase<PieceOwner>>();
    EXPECT_STREQ(klass->name, "SplineTBase`1");
    OwnedSpline* spline = Owned("S", 0, nullptr);
    EXPECT_NE(ScriptRuntime::As<Game::BendySpline>(reinterpret_cast<System::Object*>(spline)), nullptr);
    // The collection's compiled instance is filed with its generic definition.
    klass->EnsureReady();
    const ScriptRuntime::MethodInfo* instance = nullptr;
    for (const ScriptRuntime::MethodInfo* method : klass->methods)
        if (std::string(method->name) == "FindAllConnectedSplines" && method->genericMethodDefinition != nullptr)
            instance = method;
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->genericArguments.size(), 1u);
    EXPECT_EQ(instance->genericArguments[0], ScriptRuntime::ClassOf<OwnedSpline>());
    EXPECT_EQ(spline->get_Count(), 1);
    EXPECT_EQ(spline->owner, nullptr);
}

// A ring of three splines of one owner: each is collected once, depth first from the start; a fourth spline of
// another owner hangs off the ring, with a spline of the first owner behind it that is not reached.
TEST_F(SplineTBaseTest, CollectsConnectedSplinesOfOneOwner)
{
    PieceOwner* owner = ScriptRuntime::New<PieceOwner>();
    PieceOwner* stranger = ScriptRuntime::New<PieceOwner>();
    OwnedSpline* a = Owned("A", 0, owner);
    OwnedSpline* b = Owned("B", 10, owner);
    OwnedSpline* c = Owned("C", 20, owner);
    End(a, 1)->ConnectTo(End(b, 0));
    End(b, 1)->ConnectTo(End(c, 0));
    End(c, 1)->ConnectTo(End(a, 0));
    OwnedSpline* foreign = Owned("Foreign", 30, stranger);
    OwnedSpline* behind = Owned("Behind", 40, owner);
    End(foreign, 0)->ConnectTo(End(b, 1));
    End(foreign, 1)->ConnectTo(End(behind, 0));
    // A child that is no control point has nothing to follow.
    AddChild("Marker", a->get_transform());

    OwnedList* list = ScriptRuntime::New<OwnedList>();
    a->FindAllConnectedSplines<OwnedSpline>(list, owner);
    // A's first point is reached from C's end, C's first from B's end.
    ASSERT_EQ(list->get_Count(), 3);
    EXPECT_EQ(list->get_Item(0), a);
    EXPECT_EQ(list->get_Item(1), c);
    EXPECT_EQ(list->get_Item(2), b);

    // Without an owner everything connected is collected, in the same depth-first order.
    OwnedList* all = ScriptRuntime::New<OwnedList>();
    b->FindAllConnectedSplines<OwnedSpline>(all, nullptr);
    ASSERT_EQ(all->get_Count(), 5);
    EXPECT_EQ(all->get_Item(0), b);
    EXPECT_EQ(all->get_Item(1), a);
    EXPECT_EQ(all->get_Item(2), c);
    EXPECT_EQ(all->get_Item(3), foreign);
    EXPECT_EQ(all->get_Item(4), behind);
}

}

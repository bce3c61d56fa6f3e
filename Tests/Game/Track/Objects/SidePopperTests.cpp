#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Objects/SidePopperData.h"
#include "Game/Track/Objects/SidePopperModel.h"
#include "Game/Track/Objects/SidePopperTrackView.h"
#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

#include <cmath>

// A side popper's carriages must start beside the track, rest on their place when the hero arrives and leave
// after him: a wrong ratio or sign puts the cart on the lane too early or never, a wrong chain spacing overlaps
// the carts, and a wheel turning the wrong way shows the cart skidding.

namespace
{
using Game::SidePopperData;
using Game::SidePopperModel;
using OrrinEngine::Quaternion;
using OrrinEngine::Vector3;

class SidePopperTest : public GameSceneTest
{
protected:
    SidePopperData* MakePopper(float s = 20, float o = 10, float f = 1)
    {
        SidePopperData* popper = Add<SidePopperData>("Popper");
        popper->startDistance = s;
        popper->overrunDistance = o;
        popper->speedFactor = f;
        return popper;
    }
};
}

// Defaults s 20, o 10, f 1: the cart starts 20 to the side, rests on its place at d = 0 and ends 10 past it.
TEST_F(SidePopperTest, PopParameterAndPath)
{
    SidePopperData* popper = MakePopper();
    EXPECT_FLOAT_EQ(popper->GetAnimInRatio(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(popper->GetAnimOutRatio(), 1.0f / 3.0f);
    const struct
    {
        float d, param, x;
    } cases[] = {{-20, 0, 20}, {0, 2.0f / 3.0f, 0}, {10, 1, -10}, {-10, 1.0f / 3.0f, 10}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(popper->GetAnimParam(c.d), c.param, 1e-6f) << c.d;
        Vector3 pos;
        Quaternion rot;
        popper->GetSidePopperSplineOffset(c.d, pos, rot);
        EXPECT_NEAR(pos.x, c.x, 1e-4f) << c.d;
        EXPECT_NEAR(pos.z, 0, 1e-4f) << c.d;
    }
    // The linear parameter scales the hero's distance by the speed factor.
    EXPECT_NEAR(MakePopper(20, 10, 2)->GetAnimParam(-10), 0, 1e-6f);
    // No span: no parameter, rather than a division by zero.
    EXPECT_EQ(MakePopper(0, 0)->GetAnimParam(-5), 0);
}

// A speed factor of 0 never moves the popper: its activator distances stay finite.
TEST_F(SidePopperTest, DerivedDistances)
{
    const struct
    {
        float f, direction, activator, overrun;
    } cases[] = {{1, 1, 20, 10}, {2, 1, 10, 5}, {0, -1, 0, 0}, {-1, -1, -20, -10}};
    for (const auto& c : cases)
    {
        SidePopperData* popper = MakePopper(20, 10, c.f);
        EXPECT_EQ(popper->get_speedDirection(), c.direction) << c.f;
        EXPECT_FLOAT_EQ(popper->GetActivatorDistance(), c.activator) << c.f;
        EXPECT_FLOAT_EQ(popper->GetOverrunGrumDistance(), c.overrun) << c.f;
    }
}

// Mirroring flips only the sideways part of the direction.
TEST_F(SidePopperTest, MirrorFlipsTheDirectionSideways)
{
    SidePopperData* popper = MakePopper();
    popper->direction = Vector3(-1, 0.5f, 0.25f);
    popper->MirrorAboutSpline();
    EXPECT_EQ(popper->direction.x, 1);
    EXPECT_EQ(popper->direction.y, 0.5f);
    EXPECT_EQ(popper->direction.z, 0.25f);
}

// A zero direction and a chain longer than the view's slots are refused by validation.
TEST_F(SidePopperTest, ValidationRefusesZeroDirectionAndLongChains)
{
    SidePopperData* popper = MakePopper();
    EXPECT_EQ(RaisedMessage([&] { popper->RunValidation(); }), "(nothing raised)");
    popper->direction = Vector3(0, 0, 0.001f);
    EXPECT_EQ(RaisedMessage([&] { popper->RunValidation(); }),
              "SidePopperData.Direction is not set! It must be non zero");
    popper->direction = Vector3(-1, 0, 0);
    popper->carriages = ScriptRuntime::ArrayOf<Game::ModelCollisionPaths*>::New(21);
    EXPECT_EQ(RaisedMessage([&] { popper->RunValidation(); }), "SidePopperData has more than 20 carriages");
    EXPECT_EQ(popper->get_carriageCount(), SidePopperData::kMaxCarriages);
}

// Carriages follow the first one centre to centre: lengths 4 and 6 put the second 5 behind.
TEST_F(SidePopperTest, ChainSpacing)
{
    const float lengths[] = {4, 6, 2};
    EXPECT_EQ(Game::SidePopperTrackView::ChainOffset(lengths, 0), 0);
    EXPECT_EQ(Game::SidePopperTrackView::ChainOffset(lengths, 1), -5);
    EXPECT_EQ(Game::SidePopperTrackView::ChainOffset(lengths, 2), -9);
}

// A wheel of radius 1 turns a full turn over 6.2831855, backwards when the model went backwards; the model
// turns its wheels by the distance it actually moved.
TEST_F(SidePopperTest, WheelsTurnWithTheDistance)
{
    EXPECT_FLOAT_EQ(SidePopperModel::WheelTurn(6.2831855f, 1, false), 360);
    EXPECT_FLOAT_EQ(SidePopperModel::WheelTurn(6.2831855f, 1, true), -360);
    SidePopperModel* model = Add<SidePopperModel>("Cart");
    OrrinEngine::Transform* wheel = AddChild("Wheel", model->get_transform().Get());
    model->wheels = ScriptRuntime::ArrayOf<OrrinEngine::Transform*>::New(1);
    (*model->wheels)[0] = wheel;
    model->wheelRadius = 1;
    model->OnEnable();
    const float quarter = 6.2831855f / 4;
    for (float sign : {1.0f, -1.0f})
    {
        wheel->set_localRotation(Quaternion::get_identity());
        model->get_transform()->set_position(model->lastPosition + Vector3(0, 0, sign * quarter));
        model->UpdateWheels();
        const Quaternion expected = Quaternion::Euler(sign * 90, 0, 0);
        const Quaternion turned = wheel->get_localRotation();
        EXPECT_NEAR(std::fabs(turned.x * expected.x + turned.y * expected.y + turned.z * expected.z +
                              turned.w * expected.w),
                    1, 1e-4f)
            << sign;
    }
}

// The factory gives popper records their own view.
TEST_F(SidePopperTest, FactoryPlacesPoppersWithTheirView)
{
    EXPECT_EQ(Game::TrackObjectTrackViewFactory::get_Instance()->ViewTypeForData(MakePopper()),
              ScriptRuntime::TypeObjectOf<Game::SidePopperTrackView>());
}

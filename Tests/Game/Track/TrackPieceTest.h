/*
 * Generates track references and pieces from a small shape description, so tests can work out
 * expected positions by hand. MakeReference adds an input and an output, has AddSpline lay each
 * spline through the poses PoseAt computes, and ties the splines' end control points to those two.
 * MakePiece then builds a placed piece from such a reference. Keep records what is made by id, and
 * TearDown destroys it before the base fixture's own teardown.
 */
#pragma once

#include "Game/Splines/BendySplineSegment.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Game/Splines/SplineTestSupport.h"

#include <cmath>
#include <vector>

// Each entry of lanes is a sideways offset from the alignment, positive to the right, so with the
// defaults lane index 1 is the centre lane.
struct TrackPieceShape
{
    float length = 30.0f;
    std::vector<float> lanes{-3.0f, 0.0f, 3.0f};
    // The heading change over the piece, positive to the right.
    float turnDegrees = 0.0f;
    // Control points of each spline; 0 for two on a straight, more along a turn.
    int controlPoints = 0;
};

// Static pieces as the data builder lays them out: a reference at the origin with one alignment spline and one
// spline per lane, the input at z = 0 and the output at the end, optionally turning right on a circular arc.
class TrackPieceTest : public SplineSceneTest
{
protected:
    using Quaternion = OrrinEngine::Quaternion;
    using Transform = OrrinEngine::Transform;

    using Shape = TrackPieceShape;

    void SetUp() override
    {
        SplineSceneTest::SetUp();
        // Pieces build their instances by copying their references.
        InstallScriptBehaviourFieldSerialization();
    }

    void TearDown() override
    {
        // Looking up by id lets an object that is already gone be passed over.
        for (int id : m_Made)
            if (auto* gameObject = static_cast<Orrin::GameObject*>(Object::IDToPointer(id)))
                DestroyObjectImmediately(gameObject);
        SplineSceneTest::TearDown();
    }

    template <class T>
    T* Keep(T* component)
    {
        // The id is the game object's, not the component's, because TearDown casts what it finds
        // to a game object. Null is returned unrecorded.
        if (component)
            m_Made.push_back(component->get_gameObject()->GetInstanceID());
        return component;
    }

    // Where the alignment is at a fraction along the shape, and which way it heads there.
    static void PoseAt(const Shape& shape, float fraction, float offset, Vector3& position, Quaternion& rotation)
    {
        const float turn = shape.turnDegrees * fraction;
        rotation = Quaternion::Euler(0.0f, turn, 0.0f);
        if (shape.turnDegrees == 0.0f)
            position = Vector3(0.0f, 0.0f, shape.length * fraction);
        else
        {
            // Arc length over the angle in radians: length 30 and 90 degrees give radius 19.1, so
            // the alignment ends at (19.1, 0, 19.1). A left turn makes radius and angle both
            // negative, which bends x to the left while z still runs forward.
            const float radius = shape.length / (shape.turnDegrees * float(M_PI) / 180.0f);
            const float angle = turn * float(M_PI) / 180.0f;
            position = Vector3(radius * (1.0f - std::cos(angle)), 0.0f, radius * std::sin(angle));
        }
        // The offset turns with the heading to stay square to the track: 3 at the end of that 90
        // degree turn points along -z, giving (19.1, 0, 16.1).
        position = position + rotation * Vector3(offset, 0.0f, 0.0f);
    }

    Game::TrackRefSpline* AddSpline(Game::TrackRefBase* ref, Transform* group, const Shape& shape, float offset)
    {
        Transform* object = AddChild("Spline", group);
        Game::TrackRefSpline* spline = object->get_gameObject()->AddComponent<Game::TrackRefSpline>().Get();
        spline->owner = ref;
        spline->Orientation = Game::BendyOrientation::ControlPoints;
        spline->Interpolation =
            shape.turnDegrees == 0.0f ? Game::BendyInterpolation::Linear : Game::BendyInterpolation::CatmulRom;
        // A 90 degree turn gets 2 + 6 = 8 points, a 50 degree one 6. An explicit count must be at
        // least 2, since the fraction below divides by count - 1.
        const int count = shape.controlPoints > 0 ? shape.controlPoints
                          : shape.turnDegrees == 0.0f ? 2
                                                      : 2 + int(std::ceil(std::fabs(shape.turnDegrees) / 15.0f));
        for (int i = 0; i < count; ++i)
        {
            Vector3 position;
            Quaternion rotation;
            PoseAt(shape, float(i) / float(count - 1), offset, position, rotation);
            AddControlPoint(spline, i, position)->get_transform()->set_rotation(rotation);
        }
        spline->RefreshImmediately();
        return spline;
    }

    template <class R = Game::StaticTrackRef>
    R* MakeReference(const char* name, const Shape& shape = Shape())
    {
        R* ref = Add<R>(name);
        ref->AddConnectionPoint(Game::TrackConnectionDirection::Input, -1);
        ref->AddConnectionPoint(Game::TrackConnectionDirection::Output, -1);
        Game::TrackRefConnectionPoint* input = ref->inputs->get_Item(0);
        Game::TrackRefConnectionPoint* output = ref->outputs->get_Item(0);
        auto ends = [&](Game::TrackRefSpline* spline, Game::BendySplineSegment*& first, Game::BendySplineSegment*& last) {
            first = spline->mControlPoints->get_Item(0);
            last = spline->mControlPoints->get_Item(spline->mControlPoints->get_Count() - 1);
        };
        ends(AddSpline(ref, ref->get_alignmentSplineGroup(), shape, 0.0f), input->alignmentSplineCP,
             output->alignmentSplineCP);
        for (float lane : shape.lanes)
        {
            Game::BendySplineSegment* first = nullptr;
            Game::BendySplineSegment* last = nullptr;
            ends(AddSpline(ref, ref->get_laneSplineGroup(), shape, lane), first, last);
            // Both lists grow in the order of shape.lanes, so one index means the same lane at the
            // input and the output.
            input->laneCPs->Add(first);
            output->laneCPs->Add(last);
        }
        ref->UpdateConnectionPointPositions();
        ref->NameSplines();
        return ref;
    }

    // A built piece of the reference at a pose; the test destroys it.
    Game::StaticTrack* MakePiece(Game::StaticTrackRef* ref, Vector3 position = Vector3(),
                                 Quaternion rotation = Quaternion::get_identity())
    {
        Game::StaticTrack* piece = Keep(Game::StaticTrack::Create());
        piece->get_transform()->set_position(position);
        piece->get_transform()->set_rotation(rotation);
        piece->SetReference(ref);
        piece->BuildInstance();
        return piece;
    }

    static void ExpectRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-5f)
    {
        // A quaternion and its negation are the same rotation, hence the absolute value. The dot
        // is the cosine of half the angle between the two, so 1e-5 lets about half a degree pass.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, tolerance);
    }

    std::vector<int> m_Made;
};

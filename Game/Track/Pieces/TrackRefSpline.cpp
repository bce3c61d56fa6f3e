/*
 * Builds spline objects for track references and leads from a spline to the track piece behind it.
 * The other creators start from the parameterless Create, which makes the game object and sets the
 * defaults, and then add settings or control points. The lookups go from the spline's owner, a
 * reference, to that reference's own owner, a piece, and give null when a link they test is dead.
 */
#include "Game/Track/Pieces/TrackRefSpline.h"

#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"

namespace Game
{

TrackRefSpline* TrackRefSpline::Create()
{
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Literal<"TrackRefSpline">());
    ScriptRuntime::Ref<TrackRefSpline> spline = gameObject->AddComponent<TrackRefSpline>();
    spline->Closed = false;
    spline->Orientation = BendyOrientation::ControlPoints;
    spline->Granularity = 3;
    return spline.Get();
}

TrackRefSpline* TrackRefSpline::Create(BendySpline* takeOptionsFrom)
{
    TrackRefSpline* spline = Create();
    // Copying comes after Create, so the source's settings can replace the defaults set there. A
    // null or destroyed source leaves those defaults standing.
    if (OrrinEngine::Object::op_Implicit(takeOptionsFrom))
        BendySpline_CopyProperties::CopyPropertiesFrom(spline, takeOptionsFrom, true);
    return spline;
}

TrackRefSpline* TrackRefSpline::Create(TrackRefSpline* takeOptionsFrom)
{
    // The cast picks the BendySpline overload; without it the call would resolve to this same
    // function and recurse without end.
    if (OrrinEngine::Object::op_Implicit(takeOptionsFrom))
        return Create(static_cast<BendySpline*>(takeOptionsFrom));
    return Create();
}

TrackRefSpline* TrackRefSpline::CreateDefault()
{
    ScriptRuntime::Ref<TrackRefSpline> spline(Create());
    auto* positions = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>::New(2);
    (*positions)[0] = OrrinEngine::Vector3(0.0f, 0.0f, 0.0f);
    (*positions)[1] = OrrinEngine::Vector3(0.0f, 0.0f, 10.0f);
    spline->Add(positions);
    return spline.Get();
}

TrackBase* TrackRefSpline::GetTrackInstance()
{
    if (!OrrinEngine::Object::op_Implicit(owner))
        return nullptr;
    return owner->owner;
}

IBendyBaked* TrackRefSpline::GetCachedFromTrack()
{
    if (!OrrinEngine::Object::op_Implicit(owner))
        return nullptr;
    TrackBase* piece = owner->owner;
    // The piece has to be live and have an instance before it is asked for the baked copy.
    if (!OrrinEngine::Object::op_Implicit(piece) || !piece->HasInstance())
        return nullptr;
    return piece->GetCachedSpline(this);
}

}

SCRIPT_DEFINE_CLASS(Game::TrackRefSpline, Game::SplineTBase<Game::TrackRefBase>, "", "TrackRefSpline",
                    Game::GetScriptImage)
{
    using Self = Game::TrackRefSpline;
    // Three overloads share one script name, so each cast selects the one to register.
    builder.Method<static_cast<Self* (*)()>(&Self::Create)>("Create");
    builder.Method<static_cast<Self* (*)(Game::BendySpline*)>(&Self::Create)>("Create");
    builder.Method<static_cast<Self* (*)(Self*)>(&Self::Create)>("Create");
    SCRIPT_METHOD(CreateDefault);
    SCRIPT_METHOD(GetTrackReference);
    SCRIPT_METHOD(GetTrackInstance);
    SCRIPT_METHOD(GetCachedFromTrack);
}

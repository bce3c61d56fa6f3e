/*
 * Builds the spline objects that give dynamic pieces their path. The forms that take a source copy
 * its options onto a new spline, and CreateDefault lays out a short straight path. They all get
 * their object from the Create without parameters, so each call yields a new game object and never
 * hands back the source.
 */
#include "Game/Track/Pieces/DynamicTrackSpline.h"

#include "Game/GameImage.h"
#include "Game/Splines/BendySplineExtensions.h"
#include "Game/Track/Pieces/DynamicTrack.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"

namespace Game
{

DynamicTrackSpline* DynamicTrackSpline::Create()
{
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Literal<"DynamicTrackSpline">());
    return gameObject->AddComponent<DynamicTrackSpline>().Get();
}

DynamicTrackSpline* DynamicTrackSpline::Create(BendySpline* takeOptionsFrom)
{
    DynamicTrackSpline* spline = Create();
    // A null or destroyed source is no error: the new spline simply keeps its own defaults.
    if (OrrinEngine::Object::op_Implicit(takeOptionsFrom))
        BendySpline_CopyProperties::CopyPropertiesFrom(spline, takeOptionsFrom, true);
    return spline;
}

DynamicTrackSpline* DynamicTrackSpline::Create(DynamicTrackSpline* takeOptionsFrom)
{
    if (OrrinEngine::Object::op_Implicit(takeOptionsFrom))
        return Create(static_cast<BendySpline*>(takeOptionsFrom));
    return Create();
}

DynamicTrackSpline* DynamicTrackSpline::CreateDefault()
{
    ScriptRuntime::Ref<DynamicTrackSpline> spline(Create());
    spline->Closed = false;
    spline->Orientation = BendyOrientation::ControlPoints;
    auto* positions = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>::New(2);
    (*positions)[0] = OrrinEngine::Vector3(0.0f, 0.0f, 0.0f);
    (*positions)[1] = OrrinEngine::Vector3(0.0f, 0.0f, 10.0f);
    // Two points on an open spline make a single straight stretch along z.
    spline->Add(positions);
    return spline.Get();
}

}

SCRIPT_DEFINE_CLASS(Game::DynamicTrackSpline, Game::SplineTBase<Game::DynamicTrack>, "", "DynamicTrackSpline",
                    Game::GetScriptImage)
{
    using Self = Game::DynamicTrackSpline;
    // Create is overloaded, so each cast names the form being registered.
    builder.Method<static_cast<Self* (*)()>(&Self::Create)>("Create");
    builder.Method<static_cast<Self* (*)(Game::BendySpline*)>(&Self::Create)>("Create");
    builder.Method<static_cast<Self* (*)(Self*)>(&Self::Create)>("Create");
    SCRIPT_METHOD(CreateDefault);
    SCRIPT_METHOD(Start);
}

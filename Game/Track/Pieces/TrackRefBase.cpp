#include "Game/Track/Pieces/TrackRefBase.h"

#include "Game/GameImage.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Transform;
using System::String;

namespace
{
Transform* TrackRefCachedGroup(Transform*& cache, Transform* parent, String* name)
{
    if (!OrrinEngine::Object::op_Implicit(cache))
        cache = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(parent, name);
    return cache;
}
}

TrackRefBase::TrackRefBase()
    : inputs(ScriptRuntime::New<ConnectionPointList>()), outputs(ScriptRuntime::New<ConnectionPointList>())
{
}

TrackRefBase* TrackRefBase::CreateOfType(String* name, System::Type* type)
{
    const int32_t existing = ScriptRuntime::Ref<System::Array>(OrrinEngine::Object::FindObjectsOfType(type))->get_Length();
    String* objectName = String::Concat(name, ScriptRuntime::Literal<" ">(), ScriptRuntime::NumberToString(existing + 1));
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>(objectName);
    ScriptRuntime::Ref<TrackRefBase> created(reinterpret_cast<TrackRefBase*>(gameObject->AddComponent(type)));
    created->get_splineGuideGroup();
    created->get_laneSplineGuideGroup();
    created->get_alignmentSplineGuideGroup();
    created->AddConnectionPoint(TrackConnectionDirection::Input, -1);
    created->AddConnectionPoint(TrackConnectionDirection::Output, -1);
    created->get_splineGroup();
    return created.Get();
}

Transform* TrackRefBase::get_splineGuideGroup()
{
    return TrackRefCachedGroup(_splineGuideGroup, get_transform().Get(), ScriptRuntime::Literal<"SplineGuides">());
}

Transform* TrackRefBase::get_alignmentSplineGuideGroup()
{
    return TrackRefCachedGroup(_alignmentSplineGuideGroup, get_splineGuideGroup(), ScriptRuntime::Literal<"Alignment">());
}

Transform* TrackRefBase::get_laneSplineGuideGroup()
{
    return TrackRefCachedGroup(_laneSplineGuideGroup, get_splineGuideGroup(), ScriptRuntime::Literal<"Lanes">());
}

Transform* TrackRefBase::get_splineGroup()
{
    return TrackRefCachedGroup(_splineGroup, get_transform().Get(), ScriptRuntime::Literal<"Splines">());
}

Transform* TrackRefBase::get_alignmentSplineGroup()
{
    return TrackRefCachedGroup(_alignmentSplineGroup, get_splineGroup(), ScriptRuntime::Literal<"Alignment">());
}

Transform* TrackRefBase::get_laneSplineGroup()
{
    return TrackRefCachedGroup(_laneSplineGroup, get_splineGroup(), ScriptRuntime::Literal<"Lane Splines">());
}

Transform* TrackRefBase::get_refConnectionGroup()
{
    return TrackRefCachedGroup(_refConnectionGroup, get_transform().Get(),
                               ScriptRuntime::Literal<"Connection Points">());
}

Transform* TrackRefBase::get_lanesGroup()
{
    return TrackRefCachedGroup(_lanesGroup, get_transform().Get(), ScriptRuntime::Literal<"Lane Splines">());
}

bool TrackRefBase::get_hasSplineGuideGroup()
{
    return OrrinEngine::Object::op_Implicit(_splineGuideGroup);
}

bool TrackRefBase::get_hasSplineGroup()
{
    return OrrinEngine::Object::op_Implicit(_splineGroup);
}

TrackRefType TrackRefBase::get_trackRefType()
{
    return OrrinEngine::Object::op_Implicit(owner) ? TrackRefType::Instance : TrackRefType::Reference;
}

TrackRefBase::ConnectionPointList* TrackRefBase::GetConnections(TrackConnectionDirection dir)
{
    return dir == TrackConnectionDirection::Output ? outputs : inputs;
}

TrackRefBase::ConnectionPointList* TrackRefBase::GetAllConnectionPointRefs()
{
    ScriptRuntime::Ref<ConnectionPointList> ins(inputs);
    ScriptRuntime::Ref<ConnectionPointList> outs(outputs);
    auto* all = ScriptRuntime::New<ConnectionPointList>(ins->get_Count() + outs->get_Count());
    all->AddRange(ins.Get());
    all->AddRange(outs.Get());
    return all;
}

void TrackRefBase::AddConnectionPoint(TrackConnectionDirection dir, int32_t index)
{
    ScriptRuntime::Ref<ConnectionPointList> list(dir != TrackConnectionDirection::Input ? outputs : inputs);
    if (index == -1)
        index = list->get_Count();
    // Checked first so that a bad index leaves no stray point under the group.
    if (index < 0 || index > list->get_Count())
        ScriptRuntime::Throw(ScriptRuntime::New<System::ArgumentOutOfRangeException>(ScriptRuntime::Literal<"index">()));
    auto* gameObject = ScriptRuntime::New<OrrinEngine::GameObject>();
    ScriptRuntime::Ref<TrackRefConnectionPoint> point = gameObject->AddComponent<TrackRefConnectionPoint>();
    point->get_transform()->SetParent(get_refConnectionGroup(), true);
    point->Setup(this, dir, index);
    list->Insert(index, point.Get());
    UpdateConnectionPointIndexes(dir, index);
}

void TrackRefBase::UpdateConnectionPointIndexes(TrackConnectionDirection dir, int32_t startingIndex)
{
    ScriptRuntime::Ref<ConnectionPointList> list(dir != TrackConnectionDirection::Input ? outputs : inputs);
    for (int32_t i = startingIndex; i < list->get_Count(); ++i)
    {
        ScriptRuntime::Ref<TrackRefConnectionPoint> point(list->get_Item(i));
        point->connectionId = i;
        point->UpdateName();
    }
}

void TrackRefBase::RemoveConnectionPoint(TrackConnectionDirection dir, int32_t index)
{
    ScriptRuntime::Ref<ConnectionPointList> list(dir != TrackConnectionDirection::Input ? outputs : inputs);
    if (list->get_Count() == 0)
        return;
    if (index == -1)
        index = list->get_Count() - 1;
    ScriptRuntime::Ref<TrackRefConnectionPoint> point(list->get_Item(index));
    OrrinEngine::Object::DestroyImmediate(point->get_gameObject().Get());
    list->RemoveAt(index);
    UpdateConnectionPointIndexes(dir, index);
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, SplineType, "", "SplineType", Game::GetScriptImage, GRUM_ENUM_SplineType)
SCRIPT_DEFINE_ENUM_TABLE(Game, TrackRefType, "", "TrackRefType", Game::GetScriptImage, GRUM_ENUM_TrackRefType)

SCRIPT_DEFINE_CLASS(Game::TrackRefBase, OrrinEngine::ScriptBehaviour, "", "TrackRefBase", Game::GetScriptImage)
{
    using Self = Game::TrackRefBase;
    builder.Constant("kGroupName_ConnectionPoints", ScriptRuntime::Literal<"Connection Points">());
    builder.Constant("kGroupName_Lanes", ScriptRuntime::Literal<"Lane Splines">());
    builder.Constant("MaxSplineVisibility", Self::MaxSplineVisibility);
    SCRIPT_FIELD(owner);
    SCRIPT_FIELD(_splineGuideGroup);
    SCRIPT_FIELD(_alignmentSplineGuideGroup);
    SCRIPT_FIELD(_laneSplineGuideGroup);
    SCRIPT_FIELD(_splineGroup);
    SCRIPT_FIELD(_alignmentSplineGroup);
    SCRIPT_FIELD(_laneSplineGroup);
    SCRIPT_FIELD(inputs);
    SCRIPT_FIELD(outputs);
    SCRIPT_FIELD(_refConnectionGroup);
    SCRIPT_FIELD(_lanesGroup);
    builder.Virtual<&Self::Start>("Start");
    SCRIPT_METHOD(get_splineGuideGroup);
    SCRIPT_METHOD(get_alignmentSplineGuideGroup);
    SCRIPT_METHOD(get_laneSplineGuideGroup);
    SCRIPT_METHOD(get_splineGroup);
    SCRIPT_METHOD(get_alignmentSplineGroup);
    SCRIPT_METHOD(get_laneSplineGroup);
    SCRIPT_METHOD(get_refConnectionGroup);
    SCRIPT_METHOD(get_lanesGroup);
    SCRIPT_METHOD(get_hasSplineGuideGroup);
    SCRIPT_METHOD(get_hasSplineGroup);
    SCRIPT_METHOD(get_trackRefType);
    SCRIPT_METHOD(GetConnections);
    SCRIPT_METHOD(GetAllConnectionPointRefs);
    SCRIPT_METHOD(AddConnectionPoint);
    SCRIPT_METHOD(UpdateConnectionPointIndexes);
    SCRIPT_METHOD(RemoveConnectionPoint);
    builder.GenericMethod<System::Object*(System::String*)>("Create", 1,
                                                             ScriptRuntime::kMethodPublic | ScriptRuntime::kMethodStatic);
    builder.GenericInstance<&Self::Create<Game::DynamicTrackRef>, Game::DynamicTrackRef>("Create");
    builder.GenericInstance<&Self::Create<Game::StaticTrackRef>, Game::StaticTrackRef>("Create");
}

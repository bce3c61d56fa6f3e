#pragma once

#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <initializer_list>
#include <iosfwd>
#include <string_view>

namespace System
{
class Object;
class String;
}
namespace OrrinEngine
{
class AnimationCurve;
class Object;
}

// What the sequencer's own files share: typed component queries over the hierarchy and the engine log in UTF-8.

namespace RevuRizad
{

// The components of type T on the object and its active descendants, in hierarchy order.
template <class T>
ScriptRuntime::ArrayOf<T*>* ComponentsBelow(OrrinEngine::Component* component)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        ScriptRuntime::Ref<OrrinEngine::Component>(component)->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(),
                                                                                       false));
}

// The components of type T on the owner and its active descendants, kept in cache while no hierarchy changes
// shape: a sequence steps every 0.01 s and would otherwise walk its tree each time.
template <class T>
ScriptRuntime::ArrayOf<T*>* CachedComponentsBelow(OrrinEngine::Component* owner, ScriptRuntime::ArrayOf<T*>*& cache,
                                                  int32_t& version)
{
    const int32_t now = OrrinEngine::Transform::get_hierarchyVersion();
    if (cache == nullptr || version != now)
    {
        cache = ComponentsBelow<T>(owner);
        version = now;
    }
    return cache;
}

template <class T>
T* ComponentOn(OrrinEngine::Component* component)
{
    return ScriptRuntime::Ref<OrrinEngine::Component>(component)->GetComponent<T>();
}

template <class T>
T* ComponentOn(OrrinEngine::GameObject* object)
{
    return ScriptRuntime::Ref<OrrinEngine::GameObject>(object)->GetComponent<T>();
}

// Logs the message the first time its key is seen in the process, for features whose module the build lacks.
void CsLogOnce(std::string_view key, std::string_view message);
std::string CsText(System::String* text);
std::string CsName(OrrinEngine::Object* object);
System::String* CsString(std::string_view text);
// A curve through (time, value) pairs, each key with flat tangents.
OrrinEngine::AnimationCurve* MakeCurve(std::initializer_list<float> timesAndValues);
float LastKeyTime(OrrinEngine::AnimationCurve* curve);
// The missing-object error a script reference to nothing raises.
[[noreturn]] void RaiseMissing(const char* what);
// The kit's application error.
[[noreturn]] void RaiseApplicationError(const char* message);

}

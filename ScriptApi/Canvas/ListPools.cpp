/*
 * Keeps one pool of canvas lists and one of component lists, each built on first use behind a
 * static Get and Release pair. A borrower takes a list, has a query such as GetComponentsInto fill
 * it, walks the result and releases it, after which it must not touch the list again.
 */
#include "ScriptApi/Canvas/ListPools.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"

namespace OrrinEngine::UI
{
// Nothing is raised here: the error is logged and control goes back to the caller.
void LogPoolDoubleRelease()
{
    Debug::LogError(System::String::New("Internal error. Trying to destroy object that is already released to pool."));
}

namespace
{
// The first callback is left null and the second empties the list, which keeps one borrower's
// components out of the next borrower's results.
template <class L>
ObjectPool<L>* MakeClearingPool()
{
    auto* clear = System::Action<L*>::FromLambda([](L* list) { list->Clear(); });
    return ScriptRuntime::New<ObjectPool<L>>(nullptr, clear);
}
} // namespace

ObjectPool<CanvasList>* CanvasListPool::s_CanvasListPool = nullptr;
ObjectPool<ComponentList>* ComponentListPool::s_ComponentListPool = nullptr;

CanvasList* CanvasListPool::Get()
{
    if (!s_CanvasListPool)
        s_CanvasListPool = MakeClearingPool<CanvasList>();
    return s_CanvasListPool->Get();
}

// Builds the pool if need be, like Get, so neither call depends on the other having come first.
void CanvasListPool::Release(CanvasList* toRelease)
{
    if (!s_CanvasListPool)
        s_CanvasListPool = MakeClearingPool<CanvasList>();
    s_CanvasListPool->Release(toRelease);
}

ComponentList* ComponentListPool::Get()
{
    if (!s_ComponentListPool)
        s_ComponentListPool = MakeClearingPool<ComponentList>();
    return s_ComponentListPool->Get();
}

void ComponentListPool::Release(ComponentList* toRelease)
{
    if (!s_ComponentListPool)
        s_ComponentListPool = MakeClearingPool<ComponentList>();
    s_ComponentListPool->Release(toRelease);
}

// Fills the list it is given and takes none from a pool, so the caller still owes the release. The
// type may be an interface such as IMask, although the list holds Component pointers.
void GetComponentsInto(Component* owner, System::Type* type, ComponentList* results)
{
    owner->GetComponentsForList(type, ScriptRuntime::TypeObjectOf<Component>(), false, true, results);
}
} // namespace OrrinEngine::UI

// Abstract together with sealed is how a static class looks to the script runtime: no instances
// and no subclasses.
SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::CanvasListPool, System::Object, "OrrinEngine.UI", "CanvasListPool",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::UI::CanvasListPool;
    builder.StaticField<&CanvasListPool::s_CanvasListPool>("s_CanvasListPool", ScriptRuntime::kFieldPrivate);
    builder.Method<&CanvasListPool::Get>("Get");
    builder.Method<&CanvasListPool::Release>("Release");
}

SCRIPT_DEFINE_CLASS_FLAGS(OrrinEngine::UI::ComponentListPool, System::Object, "OrrinEngine.UI", "ComponentListPool",
                          OrrinEngine::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeAbstract | ScriptRuntime::kTypeSealed)
{
    using OrrinEngine::UI::ComponentListPool;
    builder.StaticField<&ComponentListPool::s_ComponentListPool>("s_ComponentListPool", ScriptRuntime::kFieldPrivate);
    builder.Method<&ComponentListPool::Get>("Get");
    builder.Method<&ComponentListPool::Release>("Release");
}

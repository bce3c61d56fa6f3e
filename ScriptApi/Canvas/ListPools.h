#pragma once

#include "ScriptApi/Canvas/ObjectPool.h"

// The process-wide pools of scratch lists that the canvas UI fills with component queries: a list taken must be
// released exactly once, and comes back empty.

namespace OrrinEngine
{
class Canvas;
class Component;
} // namespace OrrinEngine

namespace OrrinEngine::UI
{
using CanvasList = System::Collections::Generic::List<Canvas*>;
using ComponentList = System::Collections::Generic::List<Component*>;

class CanvasListPool : public System::Object
{
    SCRIPT_CLASS(CanvasListPool)
public:
    static CanvasList* Get();
    static void Release(CanvasList* toRelease);

    static ObjectPool<CanvasList>* s_CanvasListPool;
};

class ComponentListPool : public System::Object
{
    SCRIPT_CLASS(ComponentListPool)
public:
    static ComponentList* Get();
    static void Release(ComponentList* toRelease);

    static ObjectPool<ComponentList>* s_ComponentListPool;
};

// The components of the game object that implement I (or derive from it), into a pooled list.
void GetComponentsInto(Component* owner, System::Type* type, ComponentList* results);
} // namespace OrrinEngine::UI

#pragma once

#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System
namespace OrrinEngine
{
class Component;
class RectTransform;
} // namespace OrrinEngine

// OrrinEngine.UI.LayoutRebuilder: recomputes the layout of one subtree of rect transforms in the registry's layout
// stage, sizes first (children before parents, horizontal before vertical), then placement (parents before
// children). A value type: the registry's queue holds a boxed copy, and two rebuilders of one root are equal
// (same root, same cached hash), so the queue rebuilds a root once a frame.

namespace OrrinEngine::UI
{
using ComponentList = System::Collections::Generic::List<Component*>;

struct LayoutRebuilder
{
    LayoutRebuilder() = default;
    // A null root is a null-reference error.
    explicit LayoutRebuilder(RectTransform* controller);

    // Queues the root of the unbroken chain of enabled layout groups above rect (or rect itself when it is
    // controlled); nothing when nothing on or above it is driven by layout.
    static void MarkLayoutForRebuild(RectTransform* rect);

    void Rebuild(CanvasUpdate executing);
    Transform* get_transform();
    bool IsDestroyed();
    bool Equals(LayoutRebuilder other);
    int32_t GetHashCode() { return m_CachedHashFromTransform; }
    System::String* ToString();

    RectTransform* m_ToRebuild = nullptr;
    int32_t m_CachedHashFromTransform = 0;

private:
    template <class>
    friend struct ::ScriptRuntime::ClassDefinition;

    static void SubscribeOnce();
    static void MarkLayoutRootForRebuild(RectTransform* controller);
    static void ReapplyDrivenProperties(RectTransform* driven);
    static void StripDisabledBehavioursFromList(ComponentList* components);
    static bool ValidLayoutGroup(RectTransform* parent);
    static bool ValidController(RectTransform* layoutRoot);
    static void PerformLayoutCalculation(RectTransform* rect, void (*action)(Component* component));
    static void PerformLayoutControl(RectTransform* rect, void (*action)(Component* component));
};
SCRIPT_STRUCT(LayoutRebuilder);
} // namespace OrrinEngine::UI

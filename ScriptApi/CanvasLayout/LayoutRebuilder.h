#pragma once

#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace OrrinEngine
{
class Component;
class RectTransform;
} // namespace OrrinEngine

// OrrinEngine.UI.LayoutRebuilder: recomputes the layout of one subtree of rect transforms in the registry's layout
// stage, sizes first (children before parents, horizontal before vertical), then placement (parents before
// children). Two rebuilders of one root are equal, so the registry's queue rebuilds a root once a frame.

namespace OrrinEngine::UI
{
using ComponentList = System::Collections::Generic::List<Component*>;

// A reference class rather than a value type: the queue compares rebuilders by their roots either way.
class LayoutRebuilder : public System::Object, public ICanvasElement
{
    SCRIPT_CLASS(LayoutRebuilder)
public:
    // A null root is a null-reference error.
    explicit LayoutRebuilder(RectTransform* controller);

    // Queues the root of the unbroken chain of enabled layout groups above rect (or rect itself when it is
    // controlled); nothing when nothing on or above it is driven by layout.
    static void MarkLayoutForRebuild(RectTransform* rect);

    void Rebuild(CanvasUpdate executing);
    Transform* get_transform();
    bool IsDestroyed();
    bool RebuilderEquals(System::Object* other);
    int32_t RebuilderGetHashCode() { return m_CachedHashFromTransform; }
    System::String* RebuilderToString();

    RectTransform* m_ToRebuild = nullptr;
    int32_t m_CachedHashFromTransform = 0;

private:
    static void MarkLayoutRootForRebuild(RectTransform* controller);
    static void ReapplyDrivenProperties(RectTransform* driven);
    static void StripDisabledBehavioursFromList(ComponentList* components);
    static bool ValidLayoutGroup(RectTransform* parent);
    static bool ValidController(RectTransform* layoutRoot);
    static void PerformLayoutCalculation(RectTransform* rect, void (*action)(Component* component));
    static void PerformLayoutControl(RectTransform* rect, void (*action)(Component* component));
};
} // namespace OrrinEngine::UI

#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Material;
}

// OrrinEngine.EventSystems.UIBehaviour, the base of every script UI component, and the small interfaces through
// which masks, maskable graphics and layout components find one another on a game object.

namespace OrrinEngine::EventSystems
{
class UIBehaviour : public ScriptBehaviour
{
    SCRIPT_CLASS(UIBehaviour)
public:
    UIBehaviour() {}

    // Entry points and engine messages: empty here, virtual so that subclasses override what they need.
    void Awake() {}
    void OnEnable() {}
    void Start() {}
    void OnDisable() {}
    void OnDestroy() {}
    bool IsActive();
    void OnRectTransformDimensionsChange() {}
    void OnBeforeTransformParentChanged() {}
    void OnTransformParentChanged() {}
    void OnDidApplyAnimationProperties() {}
    void OnCanvasGroupChanged() {}
    void OnCanvasHierarchyChanged() {}

    // True once the engine object is gone, while script references to the component remain.
    bool IsDestroyed();
};
} // namespace OrrinEngine::EventSystems

namespace OrrinEngine::UI
{
struct IMask
{
    SCRIPT_INTERFACE(IMask)
    bool MaskEnabled();
};

struct IMaskable
{
    SCRIPT_INTERFACE(IMaskable)
    void ParentMaskStateChanged();
};

struct IMaterialModifier
{
    SCRIPT_INTERFACE(IMaterialModifier)
    Material* GetModifiedMaterial(Material* baseMaterial);
};

// Negative sizes mean "not set": the layout utility skips them.
struct ILayoutElement
{
    SCRIPT_INTERFACE(ILayoutElement)
    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical();
    float get_minWidth();
    float get_preferredWidth();
    float get_flexibleWidth();
    float get_minHeight();
    float get_preferredHeight();
    float get_flexibleHeight();
    int32_t get_layoutPriority();
};

struct ILayoutController
{
    SCRIPT_INTERFACE(ILayoutController)
    void SetLayoutHorizontal();
    void SetLayoutVertical();
};

// A layout controller that drives the rect transforms of its children.
struct ILayoutGroup
{
    SCRIPT_INTERFACE(ILayoutGroup)
};

// A layout controller that drives its own rect transform.
struct ILayoutSelfController
{
    SCRIPT_INTERFACE(ILayoutSelfController)
};

struct ILayoutIgnorer
{
    SCRIPT_INTERFACE(ILayoutIgnorer)
    bool get_ignoreLayout();
};
} // namespace OrrinEngine::UI

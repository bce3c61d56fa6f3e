#include "ScriptApi/Canvas/UIBehaviour.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Material.h"

namespace OrrinEngine::EventSystems
{
bool UIBehaviour::IsActive()
{
    return get_enabled() && get_isActiveAndEnabled() && get_gameObject()->get_activeInHierarchy();
}

bool UIBehaviour::IsDestroyed()
{
    return Object::op_Equality(this, nullptr);
}
} // namespace OrrinEngine::EventSystems

namespace OrrinEngine::UI
{
bool IMask::MaskEnabled()
{
    SCRIPT_INTERFACE_CALL(bool, "MaskEnabled", 0);
}
void IMaskable::ParentMaskStateChanged()
{
    SCRIPT_INTERFACE_CALL(void, "ParentMaskStateChanged", 0);
}
Material* IMaterialModifier::GetModifiedMaterial(Material* baseMaterial)
{
    SCRIPT_INTERFACE_CALL(Material*, "GetModifiedMaterial", 1, baseMaterial);
}
void ILayoutElement::CalculateLayoutInputHorizontal()
{
    SCRIPT_INTERFACE_CALL(void, "CalculateLayoutInputHorizontal", 0);
}
void ILayoutElement::CalculateLayoutInputVertical()
{
    SCRIPT_INTERFACE_CALL(void, "CalculateLayoutInputVertical", 0);
}
float ILayoutElement::get_minWidth()
{
    SCRIPT_INTERFACE_CALL(float, "get_minWidth", 0);
}
float ILayoutElement::get_preferredWidth()
{
    SCRIPT_INTERFACE_CALL(float, "get_preferredWidth", 0);
}
float ILayoutElement::get_flexibleWidth()
{
    SCRIPT_INTERFACE_CALL(float, "get_flexibleWidth", 0);
}
float ILayoutElement::get_minHeight()
{
    SCRIPT_INTERFACE_CALL(float, "get_minHeight", 0);
}
float ILayoutElement::get_preferredHeight()
{
    SCRIPT_INTERFACE_CALL(float, "get_preferredHeight", 0);
}
float ILayoutElement::get_flexibleHeight()
{
    SCRIPT_INTERFACE_CALL(float, "get_flexibleHeight", 0);
}
int32_t ILayoutElement::get_layoutPriority()
{
    SCRIPT_INTERFACE_CALL(int32_t, "get_layoutPriority", 0);
}
void ILayoutController::SetLayoutHorizontal()
{
    SCRIPT_INTERFACE_CALL(void, "SetLayoutHorizontal", 0);
}
void ILayoutController::SetLayoutVertical()
{
    SCRIPT_INTERFACE_CALL(void, "SetLayoutVertical", 0);
}
bool ILayoutIgnorer::get_ignoreLayout()
{
    SCRIPT_INTERFACE_CALL(bool, "get_ignoreLayout", 0);
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_CLASS(OrrinEngine::EventSystems::UIBehaviour, OrrinEngine::ScriptBehaviour, "OrrinEngine.EventSystems",
                    "UIBehaviour", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::EventSystems::UIBehaviour;
    builder.Virtual<&UIBehaviour::Awake>("Awake", ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::OnEnable>("OnEnable", ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::Start>("Start", ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::OnDisable>("OnDisable", ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::OnDestroy>("OnDestroy", ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::IsActive>("IsActive");
    builder.Virtual<&UIBehaviour::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange",
                                                                   ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged",
                                                                  ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::OnTransformParentChanged>("OnTransformParentChanged", ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties",
                                                                 ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::OnCanvasGroupChanged>("OnCanvasGroupChanged", ScriptRuntime::kMethodFamily);
    builder.Virtual<&UIBehaviour::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", ScriptRuntime::kMethodFamily);
    builder.Method<&UIBehaviour::IsDestroyed>("IsDestroyed");
}

SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::IMask, "OrrinEngine.UI", "IMask", OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<bool()>("MaskEnabled");
}
SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::IMaskable, "OrrinEngine.UI", "IMaskable", OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<void()>("ParentMaskStateChanged");
}
SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::IMaterialModifier, "OrrinEngine.UI", "IMaterialModifier", OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<OrrinEngine::Material*(OrrinEngine::Material*)>("GetModifiedMaterial");
}
SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::ILayoutElement, "OrrinEngine.UI", "ILayoutElement", OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<void()>("CalculateLayoutInputHorizontal");
    builder.AbstractMethod<void()>("CalculateLayoutInputVertical");
    builder.AbstractMethod<float()>("get_minWidth");
    builder.AbstractMethod<float()>("get_preferredWidth");
    builder.AbstractMethod<float()>("get_flexibleWidth");
    builder.AbstractMethod<float()>("get_minHeight");
    builder.AbstractMethod<float()>("get_preferredHeight");
    builder.AbstractMethod<float()>("get_flexibleHeight");
    builder.AbstractMethod<int32_t()>("get_layoutPriority");
}
SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::ILayoutController, "OrrinEngine.UI", "ILayoutController", OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<void()>("SetLayoutHorizontal");
    builder.AbstractMethod<void()>("SetLayoutVertical");
}
SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::ILayoutGroup, "OrrinEngine.UI", "ILayoutGroup", OrrinEngine::GetScriptImage)
{
    builder.Implements<OrrinEngine::UI::ILayoutController>();
}
SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::ILayoutSelfController, "OrrinEngine.UI", "ILayoutSelfController", OrrinEngine::GetScriptImage)
{
    builder.Implements<OrrinEngine::UI::ILayoutController>();
}
SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::ILayoutIgnorer, "OrrinEngine.UI", "ILayoutIgnorer", OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<bool()>("get_ignoreLayout");
}

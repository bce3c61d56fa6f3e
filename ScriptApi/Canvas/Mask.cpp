/*
 * Turns each change of a mask's state into work for the graphics around it. Enabling, disabling
 * and a sibling graphic's change all end in one notification, which flags the renderer, marks the
 * mask's own graphic dirty and tells the maskable components below to work out their stencil depth
 * again. GetModifiedMaterial supplies the material that hides or shows the mask's graphic; the
 * mask owns that copy and keeps one at a time.
 */
#include "ScriptApi/Canvas/Mask.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/StencilMaterial.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Debug.h"

namespace OrrinEngine::UI
{
namespace
{
// Hidden and not saved.
constexpr int32_t kMaskCopyHideFlags = 13;
// The four low bits set; GetModifiedMaterial writes this to the copy when the mask's graphic is to
// show, and 0 when it is not.
constexpr int32_t kColorMaskAll = 15;
} // namespace

// The cached graphic is looked up again once the engine's equality reports it as null, even if the
// pointer itself is still set. A missing graphic is not remembered, so without one each call
// repeats the query.
Graphic* Mask::get_graphic()
{
    if (!m_Graphic || Object::op_Equality(m_Graphic, nullptr))
        m_Graphic = GetComponent<Graphic>().Get();
    return m_Graphic;
}

RectTransform* Mask::get_rectTransform()
{
    if (!m_RectTransform)
        m_RectTransform = GetComponent<RectTransform>().Get();
    return m_RectTransform;
}

// The existing copy is not edited. The graphic's material is marked dirty instead, and the new
// flag takes effect when GetModifiedMaterial next builds a copy.
void Mask::set_showMaskGraphic(bool value)
{
    if (m_ShowMaskGraphic == value)
        return;
    m_ShowMaskGraphic = value;
    if (Graphic* graphic = get_graphic())
        ScriptRuntime::CallVirtual<&Graphic::SetMaterialDirty>(graphic);
}

// An active mask without a graphic does not count as enabled, so MaskableGraphic adds no stencil
// level for it.
bool Mask::MaskEnabled()
{
    return ScriptRuntime::CallVirtual<&EventSystems::UIBehaviour::IsActive>(this) && get_graphic() != nullptr;
}

void Mask::OnSiblingGraphicEnabledDisabled()
{
    NotifyMaskStateChanged();
}

bool Mask::IsRaycastLocationValid(Vector2 sp, Camera* eventCamera)
{
    return RectTransformUtility::RectangleContainsScreenPoint(get_rectTransform(), sp, eventCamera);
}

void Mask::OnEnable()
{
    UIBehaviour::OnEnable();
    NotifyMaskStateChanged();
}

void Mask::OnDisable()
{
    UIBehaviour::OnDisable();
    // The copy goes before the notification, which then marks the graphic's material dirty so that
    // it does not stay on the destroyed copy.
    ClearCachedMaterial();
    NotifyMaskStateChanged();
}

// Without a graphic only the first step is skipped; the components below are told all the same.
void Mask::NotifyMaskStateChanged()
{
    if (Graphic* graphic = get_graphic())
    {
        graphic->get_canvasRenderer()->set_isMask(ScriptRuntime::CallVirtual<&EventSystems::UIBehaviour::IsActive>(this));
        ScriptRuntime::CallVirtual<&Graphic::SetMaterialDirty>(graphic);
    }
    // Only the maskable components are wanted of the subtree's components, so the query asks for them alone.
    ComponentList* components = ComponentListPool::Get();
    GameObject* own = get_gameObject().Get();
    own->GetComponentsForList(ScriptRuntime::TypeObjectOf<IMaskable>(), ScriptRuntime::TypeObjectOf<Component>(),
                              true, false, false, components);
    for (int32_t i = 0; i < components->get_Count(); ++i)
    {
        Component* component = components->get_Item(i);
        // Components on the mask's own game object are passed over: a graphic counts masks from
        // its parent upwards, so this mask does not change the depth of its own graphic.
        if (!component || Object::op_Equality(component, nullptr) || component->get_gameObject().Get() == own)
            continue;
        reinterpret_cast<IMaskable*>(component)->ParentMaskStateChanged();
    }
    ComponentListPool::Release(components);
}

void Mask::ClearCachedMaterial()
{
    if (m_RenderMaterial)
        Misc::DestroyImmediate(m_RenderMaterial);
    m_RenderMaterial = nullptr;
}

// Destroys the copy returned by the previous call before anything else, so callers must not hold
// on to it. While the mask is active the base material must not be null, since its name is read: a
// base named "Wall" gives "Mask  (Wall)".
Material* Mask::GetModifiedMaterial(Material* baseMaterial)
{
    ClearCachedMaterial();
    if (!ScriptRuntime::CallVirtual<&EventSystems::UIBehaviour::IsActive>(this))
        return baseMaterial;
    m_RenderMaterial = ScriptRuntime::New<Material>(baseMaterial);
    m_RenderMaterial->set_name(System::String::Concat(System::String::New("Mask  ("), baseMaterial->get_name(),
                                                      System::String::New(")")));
    m_RenderMaterial->set_hideFlags(HideFlags(kMaskCopyHideFlags));
    System::String* colorMask = System::String::New("_ColorMask");
    // A material without the property still gets its copy returned; the warning is then the sole
    // sign that m_ShowMaskGraphic has no effect.
    if (m_RenderMaterial->HasProperty(colorMask))
        m_RenderMaterial->SetInt(colorMask, m_ShowMaskGraphic ? kColorMaskAll : 0);
    else
        Debug::LogWarning(System::String::Concat(System::String::New("Material "), baseMaterial->ToString(),
                                                 System::String::New(" doesn't have color mask")),
                          baseMaterial);
    return m_RenderMaterial;
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Mask, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI", "Mask",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::Mask;
    using namespace ScriptRuntime;
    builder.Implements<OrrinEngine::UI::IGraphicEnabledDisabled>();
    builder.Implements<OrrinEngine::UI::IMask>();
    builder.Implements<OrrinEngine::ICanvasRaycastFilter>();
    builder.Implements<OrrinEngine::UI::IMaterialModifier>();
    builder.Field<&Mask::m_ShowMaskGraphic>("m_ShowMaskGraphic", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // The copy and both cached components are found or built again on demand, so they stay out of
    // the saved data; m_ShowMaskGraphic is the one setting that is kept.
    builder.Field<&Mask::m_RenderMaterial>("m_RenderMaterial", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Mask::m_Graphic>("m_Graphic", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&Mask::m_RectTransform>("m_RectTransform", kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Mask::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&Mask::OnDisable>("OnDisable", kMethodFamily);
    builder.Virtual<&Mask::MaskEnabled>("MaskEnabled");
    builder.Virtual<&Mask::OnSiblingGraphicEnabledDisabled>("OnSiblingGraphicEnabledDisabled");
    builder.Virtual<&Mask::IsRaycastLocationValid>("IsRaycastLocationValid");
    builder.Virtual<&Mask::GetModifiedMaterial>("GetModifiedMaterial");
    builder.Method<&Mask::get_graphic>("get_graphic");
    builder.Method<&Mask::get_showMaskGraphic>("get_showMaskGraphic");
    builder.Method<&Mask::set_showMaskGraphic>("set_showMaskGraphic");
    builder.Method<&Mask::get_rectTransform>("get_rectTransform");
}

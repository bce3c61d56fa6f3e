/*
 * Gives a graphic below masks a material with a stencil value matching its nesting depth. Changes
 * of parent or mask state only set a flag; the walk up the ancestors waits until get_material is
 * next asked for. The masked copy is held through StencilMaterial, taken with Add and handed back
 * with Remove whenever the material turns dirty or the graphic is disabled.
 */
#include "ScriptApi/Canvas/MaskableGraphic.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/Canvas/StencilMaterial.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
// Keeps the stencil value within eight bits: depth 8 gives (1 << 8) - 1 = 255.
constexpr int32_t kMaxNestedMasks = 8;

// Finds disabled masks too, so callers that care must ask MaskEnabled themselves.
void MasksOn(Transform* transform, ComponentList* into)
{
    GetComponentsInto(transform, ScriptRuntime::TypeObjectOf<IMask>(), into);
}
} // namespace

void MaskableGraphic::set_maskable(bool value)
{
    if (m_Maskable == value)
        return;
    m_Maskable = value;
    ScriptRuntime::CallVirtual<&Graphic::SetMaterialDirty>(this);
}

void MaskableGraphic::OnEnable()
{
    Graphic::OnEnable();
    // Masks above may have changed while the graphic was disabled, so the stored depth is treated
    // as stale.
    m_ShouldRecalculate = true;
}

void MaskableGraphic::OnDisable()
{
    Graphic::OnDisable();
    ClearMaskMaterial();
}

void MaskableGraphic::OnTransformParentChanged()
{
    Graphic::OnTransformParentChanged();
    m_ShouldRecalculate = true;
}

// Runs even when the graphic is inactive and the base did nothing: the copy's hold is handed back either way.
void MaskableGraphic::SetMaterialDirty()
{
    Graphic::SetMaterialDirty();
    ClearMaskMaterial();
}

// Both steps are needed: the flag renews the depth, while marking the material dirty drops the
// held copy, which get_material would otherwise go on returning with the old stencil value.
void MaskableGraphic::ParentMaskStateChanged()
{
    m_ShouldRecalculate = true;
    ScriptRuntime::CallVirtual<&Graphic::SetMaterialDirty>(this);
}

void MaskableGraphic::ClearMaskMaterial()
{
    StencilMaterial::Remove(m_MaskMaterial);
    // Forgetting the pointer keeps a second call from handing back the same hold twice.
    m_MaskMaterial = nullptr;
}

// One per ancestor that carries an enabled mask, however many it carries.
int32_t MaskableGraphic::GetStencilForGraphic()
{
    int32_t depth = 0;
    ComponentList* masks = ComponentListPool::Get();
    // Starts at the parent, so a mask on the graphic's own object is not counted. The list is not
    // cleared between ancestors, so the count relies on each query replacing its contents.
    for (Transform* t = get_transform()->get_parent(); t; t = t->get_parent())
    {
        MasksOn(t, masks);
        for (int32_t i = 0; i < masks->get_Count(); ++i)
        {
            if (reinterpret_cast<IMask*>(masks->get_Item(i))->MaskEnabled())
            {
                // Enabled masks on two ancestors with a disabled one between them give 2; a ninth
                // enabled level leaves the depth at 8.
                depth = std::clamp(depth + 1, 0, kMaxNestedMasks);
                break;
            }
        }
    }
    ComponentListPool::Release(masks);
    return depth;
}

// Uses two different tests: the depth counts enabled masks, while m_IncludeForMasking is set by
// the nearest ancestor with a mask of any state. With only a disabled mask above, the graphic is
// included at depth 0. A graphic that is not maskable skips the second walk and stays excluded.
void MaskableGraphic::UpdateInternalState()
{
    if (!m_ShouldRecalculate)
        return;
    m_StencilValue = GetStencilForGraphic();
    m_IncludeForMasking = false;
    ComponentList* masks = ComponentListPool::Get();
    for (Transform* t = get_transform()->get_parent(); m_Maskable && t; t = t->get_parent())
    {
        MasksOn(t, masks);
        if (masks->get_Count() > 0)
        {
            m_IncludeForMasking = true;
            break;
        }
    }
    ComponentListPool::Release(masks);
    m_ShouldRecalculate = false;
}

Material* MaskableGraphic::get_material()
{
    // Has to come first, as the inclusion flag and the depth read below are set there.
    UpdateInternalState();
    Material* baseMaterial = Graphic::get_material();
    if (!m_IncludeForMasking)
        return baseMaterial;
    // The value has one bit for each level: depth 1 gives 1, depth 2 gives 3, depth 3 gives 7. The
    // copy is kept until the material is marked dirty, and the base material stands in if Add
    // returns none.
    if (!m_MaskMaterial || Object::op_Equality(m_MaskMaterial, nullptr))
        m_MaskMaterial = StencilMaterial::Add(baseMaterial, (1 << m_StencilValue) - 1);
    return m_MaskMaterial ? m_MaskMaterial : baseMaterial;
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::MaskableGraphic, OrrinEngine::UI::Graphic, "OrrinEngine.UI", "MaskableGraphic",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::MaskableGraphic;
    using namespace ScriptRuntime;
    builder.Implements<OrrinEngine::UI::IMaskable>();
    builder.Field<&MaskableGraphic::m_Maskable>("m_Maskable", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // The copy, the depth and the flags are worked out at run time, so m_Maskable alone is saved.
    builder.Field<&MaskableGraphic::m_MaskMaterial>("m_MaskMaterial", kFieldFamily | kFieldNotSerialized);
    builder.Field<&MaskableGraphic::m_IncludeForMasking>("m_IncludeForMasking", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&MaskableGraphic::m_StencilValue>("m_StencilValue", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&MaskableGraphic::m_ShouldRecalculate>("m_ShouldRecalculate", kFieldPrivate | kFieldNotSerialized);
    builder.Override<&MaskableGraphic::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&MaskableGraphic::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&MaskableGraphic::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    // Registered as an override so that the virtual calls made through Graphic, such as those in
    // Mask, also release the stencil copy.
    builder.Override<&MaskableGraphic::SetMaterialDirty>("SetMaterialDirty");
    builder.Override<&MaskableGraphic::get_material>("get_material");
    builder.Override<&MaskableGraphic::set_material>("set_material");
    builder.Method<&MaskableGraphic::ParentMaskStateChanged>("ParentMaskStateChanged");
    builder.Method<&MaskableGraphic::get_maskable>("get_maskable");
    builder.Method<&MaskableGraphic::set_maskable>("set_maskable");
}

/*
 * Holds layout sizes set by hand for one object and asks for a new layout when they change. The
 * setters and the component's event methods all end in SetDirty, which marks the object's
 * RectTransform for rebuilding. Nothing is computed here: the getters hand back the stored fields
 * to whoever runs the layout. Two macros keep the seven properties uniform, one generating the
 * setters and the other their script registration.
 */
#include "ScriptApi/CanvasLayout/LayoutElement.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/CanvasLayout/LayoutRebuilder.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"

namespace OrrinEngine::UI
{
// Does nothing while IsActive answers false. The test goes through CallVirtual so that an override
// made in script is respected.
void LayoutElement::SetDirty()
{
    if (ScriptRuntime::CallVirtual<&UIBehaviour::IsActive>(this))
        LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>().Get());
}

// The rebuild is marked only if SetStruct reports a change, so assigning 50 to a width that is
// already 50 costs no layout pass.
#define LAYOUT_ELEMENT_SETTER(Type, Property, Member)          \
    void LayoutElement::set_##Property(Type value)           \
    {                                                         \
        if (SetPropertyUtility::SetStruct(Member, value))      \
            SetDirty();                                       \
    }
// The setters check no range, because a negative size is a meaningful value here.
LAYOUT_ELEMENT_SETTER(bool, ignoreLayout, m_IgnoreLayout)
LAYOUT_ELEMENT_SETTER(float, minWidth, m_MinWidth)
LAYOUT_ELEMENT_SETTER(float, minHeight, m_MinHeight)
LAYOUT_ELEMENT_SETTER(float, preferredWidth, m_PreferredWidth)
LAYOUT_ELEMENT_SETTER(float, preferredHeight, m_PreferredHeight)
LAYOUT_ELEMENT_SETTER(float, flexibleWidth, m_FlexibleWidth)
LAYOUT_ELEMENT_SETTER(float, flexibleHeight, m_FlexibleHeight)
#undef LAYOUT_ELEMENT_SETTER
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::LayoutElement, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI",
                    "LayoutElement", OrrinEngine::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Layout/Layout Element", 140);
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::RectTransform>());
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::LayoutElement;
    builder.Implements<OrrinEngine::UI::ILayoutElement>();
    // LayoutGroup looks for this interface on each child while gathering, and skips the child if
    // get_ignoreLayout answers true.
    builder.Implements<OrrinEngine::UI::ILayoutIgnorer>();
// The field's script name is the C++ member name turned into a string, so renaming a member also
// renames the serialized field. The second argument forms the accessor names: minWidth gives
// get_minWidth and set_minWidth.
#define LAYOUT_ELEMENT_FIELD(Member, Property)                                                                     \
    builder.Field<&LayoutElement::Member>(#Member, kFieldPrivate).Attribute<SerializeField>();                      \
    builder.Virtual<&LayoutElement::get_##Property>("get_" #Property);                                            \
    builder.Virtual<&LayoutElement::set_##Property>("set_" #Property);
    LAYOUT_ELEMENT_FIELD(m_IgnoreLayout, ignoreLayout)
    LAYOUT_ELEMENT_FIELD(m_MinWidth, minWidth)
    LAYOUT_ELEMENT_FIELD(m_MinHeight, minHeight)
    LAYOUT_ELEMENT_FIELD(m_PreferredWidth, preferredWidth)
    LAYOUT_ELEMENT_FIELD(m_PreferredHeight, preferredHeight)
    LAYOUT_ELEMENT_FIELD(m_FlexibleWidth, flexibleWidth)
    LAYOUT_ELEMENT_FIELD(m_FlexibleHeight, flexibleHeight)
#undef LAYOUT_ELEMENT_FIELD
    builder.Virtual<&LayoutElement::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    builder.Virtual<&LayoutElement::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    // Answers 1 where LayoutGroup answers 0, which ranks these sizes above those of a group on the
    // same object.
    builder.Virtual<&LayoutElement::get_layoutPriority>("get_layoutPriority");
    builder.Override<&LayoutElement::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&LayoutElement::OnDisable>("OnDisable", kMethodFamily);
    builder.Override<&LayoutElement::OnTransformParentChanged>("OnTransformParentChanged", kMethodFamily);
    // Together with the method above, this marks the layout both before the object leaves its old
    // parent and after it has the new one.
    builder.Override<&LayoutElement::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kMethodFamily);
    builder.Override<&LayoutElement::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kMethodFamily);
    SCRIPT_METHOD(SetDirty, kMethodFamily);
}

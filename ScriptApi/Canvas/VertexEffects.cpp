#include "ScriptApi/Canvas/VertexEffects.h"

#include <algorithm>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Text/TextGenerator.h"

namespace OrrinEngine::UI
{
namespace
{
constexpr float kMaxEffectDistance = 600.0f;

bool Active(EventSystems::UIBehaviour* effect)
{
    return ScriptRuntime::CallVirtual<&EventSystems::UIBehaviour::IsActive>(effect);
}
} // namespace

Graphic* BaseVertexEffect::get_graphic()
{
    if (!m_Graphic || Object::op_Equality(m_Graphic, nullptr))
        m_Graphic = GetComponent<Graphic>().Get();
    return m_Graphic;
}

void BaseVertexEffect::DirtyGraphic()
{
    if (Graphic* graphic = get_graphic())
        ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(graphic);
}

void BaseVertexEffect::OnEnable()
{
    UIBehaviour::OnEnable();
    DirtyGraphic();
}

void BaseVertexEffect::OnDisable()
{
    DirtyGraphic();
    UIBehaviour::OnDisable();
}

void Shadow::set_effectColor(Color value)
{
    m_EffectColor = value;
    DirtyGraphic();
}

void Shadow::set_effectDistance(Vector2 value)
{
    value.x = std::clamp(value.x, -kMaxEffectDistance, kMaxEffectDistance);
    value.y = std::clamp(value.y, -kMaxEffectDistance, kMaxEffectDistance);
    if (m_EffectDistance == value)
        return;
    m_EffectDistance = value;
    DirtyGraphic();
}

void Shadow::set_useGraphicAlpha(bool value)
{
    m_UseGraphicAlpha = value;
    DirtyGraphic();
}

void Shadow::ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y)
{
    const int32_t count = verts->get_Count();
    if (verts->get_Capacity() < count * 2)
        verts->set_Capacity(count * 2);
    for (int32_t i = start; i < end; ++i)
    {
        UIVertex vertex = verts->get_Item(i);
        verts->Add(vertex);
        vertex.position.x += x;
        vertex.position.y += y;
        Color32 shaded = color;
        if (m_UseGraphicAlpha)
            shaded.a = uint8_t(int32_t(shaded.a) * int32_t(verts->get_Item(i).color.a) / 255);
        vertex.color = shaded;
        verts->set_Item(i, vertex);
    }
}

void Shadow::ModifyVertices(VertexList* verts)
{
    if (!Active(this))
        return;
    ApplyShadow(verts, Color32(m_EffectColor), 0, verts->get_Count(), m_EffectDistance.x, m_EffectDistance.y);
}

void Outline::ModifyVertices(VertexList* verts)
{
    if (!Active(this))
        return;
    ApplyOutline(verts);
}

void Outline::ApplyOutline(VertexList* verts)
{
    const Color32 color(m_EffectColor);
    const int32_t n = verts->get_Count();
    const float dx = m_EffectDistance.x, dy = m_EffectDistance.y;
    const float offsets[4][2] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    for (int32_t pass = 0; pass < 4; ++pass)
        ApplyShadow(verts, color, pass * n, (pass + 1) * n, offsets[pass][0], offsets[pass][1]);
}

void PositionAsUV1::ModifyVertices(VertexList* verts)
{
    if (!Active(this))
        return;
    for (int32_t i = 0; i < verts->get_Count(); ++i)
    {
        UIVertex vertex = verts->get_Item(i);
        vertex.uv1 = Vector2(vertex.position.x, vertex.position.y);
        verts->set_Item(i, vertex);
    }
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ABSTRACT_CLASS(OrrinEngine::UI::BaseVertexEffect, OrrinEngine::EventSystems::UIBehaviour,
                             "OrrinEngine.UI", "BaseVertexEffect", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::BaseVertexEffect;
    builder.Implements<OrrinEngine::UI::IVertexModifier>();
    builder.Field<&BaseVertexEffect::m_Graphic>("m_Graphic", ScriptRuntime::kFieldPrivate |
                                                                 ScriptRuntime::kFieldNotSerialized);
    builder.Override<&BaseVertexEffect::OnEnable>("OnEnable", ScriptRuntime::kMethodFamily);
    builder.Override<&BaseVertexEffect::OnDisable>("OnDisable", ScriptRuntime::kMethodFamily);
    builder.AbstractMethod<void(OrrinEngine::UI::VertexList*)>("ModifyVertices");
    builder.Method<&BaseVertexEffect::get_graphic>("get_graphic", ScriptRuntime::kMethodFamily);
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Shadow, OrrinEngine::UI::BaseVertexEffect, "OrrinEngine.UI", "Shadow",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::Shadow;
    using namespace ScriptRuntime;
    builder.Field<&Shadow::m_EffectColor>("m_EffectColor", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Shadow::m_EffectDistance>("m_EffectDistance", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Field<&Shadow::m_UseGraphicAlpha>("m_UseGraphicAlpha", kFieldPrivate)
        .Attribute<OrrinEngine::SerializeField>();
    builder.Method<&Shadow::get_effectColor>("get_effectColor");
    builder.Method<&Shadow::set_effectColor>("set_effectColor");
    builder.Method<&Shadow::get_effectDistance>("get_effectDistance");
    builder.Method<&Shadow::set_effectDistance>("set_effectDistance");
    builder.Method<&Shadow::get_useGraphicAlpha>("get_useGraphicAlpha");
    builder.Method<&Shadow::set_useGraphicAlpha>("set_useGraphicAlpha");
    builder.Method<&Shadow::ApplyShadow>("ApplyShadow", kMethodFamily);
    builder.Override<&Shadow::ModifyVertices>("ModifyVertices");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::Outline, OrrinEngine::UI::Shadow, "OrrinEngine.UI", "Outline",
                    OrrinEngine::GetScriptImage)
{
    builder.Override<&OrrinEngine::UI::Outline::ModifyVertices>("ModifyVertices");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::PositionAsUV1, OrrinEngine::UI::BaseVertexEffect, "OrrinEngine.UI",
                    "PositionAsUV1", OrrinEngine::GetScriptImage)
{
    builder.Override<&OrrinEngine::UI::PositionAsUV1::ModifyVertices>("ModifyVertices");
}

#pragma once

#include "ScriptApi/Canvas/Graphic.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector2.h"

// Components beside a graphic that rewrite its vertex list after the graphic filled it: drop shadows, outlines
// and positions copied into the second texture coordinate.

namespace OrrinEngine::UI
{
class BaseVertexEffect : public EventSystems::UIBehaviour, public IVertexModifier
{
    SCRIPT_CLASS(BaseVertexEffect)
public:
    BaseVertexEffect() {}

    void OnEnable();
    void OnDisable();
    // The graphic on the same game object, or none.
    Graphic* get_graphic();

    Graphic* m_Graphic = nullptr;

protected:
    void DirtyGraphic();
};

class Shadow : public BaseVertexEffect
{
    SCRIPT_CLASS(Shadow)
public:
    Shadow() {}

    Color get_effectColor() { return m_EffectColor; }
    void set_effectColor(Color value);
    Vector2 get_effectDistance() { return m_EffectDistance; }
    // Each component is clamped to [-600, 600].
    void set_effectDistance(Vector2 value);
    bool get_useGraphicAlpha() { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool value);

    // Shades verts[start, end) in place with the colour and offset and appends their unshaded copies, so the
    // shadow draws first, underneath.
    void ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y);
    void ModifyVertices(VertexList* verts);

    Color m_EffectColor = Color(0, 0, 0, 0.5f);
    Vector2 m_EffectDistance = Vector2(1, -1);
    bool m_UseGraphicAlpha = true;
};

class Outline : public Shadow
{
    SCRIPT_CLASS(Outline)
public:
    Outline() {}

    void ModifyVertices(VertexList* verts);
    // Four shadows, one per diagonal; the list ends with five times its vertices, the unshaded ones last.
    void ApplyOutline(VertexList* verts);
};

class PositionAsUV1 : public BaseVertexEffect
{
    SCRIPT_CLASS(PositionAsUV1)
public:
    PositionAsUV1() {}

    void ModifyVertices(VertexList* verts);
};
} // namespace OrrinEngine::UI

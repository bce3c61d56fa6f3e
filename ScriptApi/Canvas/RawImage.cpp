/*
 * Turns a texture and a UV rectangle into four vertices and a native size. The setters store a
 * changed value and mark the graphic dirty; OnFillVBO later builds the quad, reading both values
 * afresh. OnFillVBO and SetNativeSize both ask for the texture through the virtual
 * get_mainTexture, so an override or the white fallback counts in either. The block at the end
 * registers the fields and methods with the script runtime.
 */
#include "ScriptApi/Canvas/RawImage.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Text/TextGenerator.h"

namespace OrrinEngine::UI
{
void RawImage::set_texture(Texture* value)
{
    if (OrrinEngine::Object::op_Equality(reinterpret_cast<Object*>(m_Texture), reinterpret_cast<Object*>(value)))
        return;
    m_Texture = value;
    // The vertices depend on the texture too, because OnFillVBO derives the quad from its width
    // and height, so both parts are marked dirty.
    ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
    ScriptRuntime::CallVirtual<&Graphic::SetMaterialDirty>(this);
}

void RawImage::set_uvRect(Rect value)
{
    if (m_UVRect.m_XMin == value.m_XMin && m_UVRect.m_YMin == value.m_YMin && m_UVRect.m_Width == value.m_Width &&
        m_UVRect.m_Height == value.m_Height)
        return;
    m_UVRect = value;
    // The UV rectangle feeds the vertices alone, so the material is left as it is.
    ScriptRuntime::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

Texture* RawImage::get_mainTexture()
{
    if (OrrinEngine::Object::op_Implicit(reinterpret_cast<Object*>(m_Texture)))
        return m_Texture;
    return reinterpret_cast<Texture*>(s_WhiteTexture);
}

void RawImage::SetNativeSize()
{
    Texture* texture = ScriptRuntime::CallVirtual<&Graphic::get_mainTexture>(this);
    if (!OrrinEngine::Object::op_Implicit(reinterpret_cast<Object*>(texture)))
        return;
    const int32_t w = Mathf::RoundToInt(float(texture->get_width()) * m_UVRect.m_Width);
    const int32_t h = Mathf::RoundToInt(float(texture->get_height()) * m_UVRect.m_Height);
    RectTransform* rect = get_rectTransform();
    // With both anchors on one point, sizeDelta is the size itself. A texture 256 texels wide with
    // a UV width of 0.5 gives 128.
    rect->set_anchorMax(rect->get_anchorMin());
    rect->set_sizeDelta(Vector2(float(w), float(h)));
}

// An odd texel count leaves the far edge at w / (w + 1) of the rectangle, so texels stay whole.
void RawImage::OnFillVBO(VertexList* vbo)
{
    Texture* texture = ScriptRuntime::CallVirtual<&Graphic::get_mainTexture>(this);
    // Without a texture the list is left as it came, not cleared.
    if (!OrrinEngine::Object::op_Implicit(reinterpret_cast<Object*>(texture)))
        return;
    const int32_t w = Mathf::RoundToInt(float(texture->get_width()) * m_UVRect.m_Width);
    const int32_t h = Mathf::RoundToInt(float(texture->get_height()) * m_UVRect.m_Height);
    const int32_t evenW = w + (w & 1);
    const int32_t evenH = h + (h & 1);
    RectTransform* transform = get_rectTransform();
    const Rect rect = transform->get_rect();
    const Vector2 pivot = transform->get_pivot();
    // Positions are relative to the pivot. With w = 5, evenW is 6; in a rectangle 120 wide with
    // pivot 0.5, x0 is -60 and x1 is (5/6 - 0.5) * 120 = 40.
    const float x0 = (0 - pivot.x) * rect.m_Width;
    const float y0 = (0 - pivot.y) * rect.m_Height;
    const float x1 = (float(w) / float(evenW) - pivot.x) * rect.m_Width;
    const float y1 = (float(h) / float(evenH) - pivot.y) * rect.m_Height;
    vbo->Clear();
    UIVertex vert = UIVertex::simpleVert;
    vert.color = Color32(get_color());
    // Lower left, upper left, upper right, lower right. The UVs span the full selection even where
    // x1 or y1 stops short of the edge.
    const float corners[4][4] = {{x0, y0, m_UVRect.get_xMin(), m_UVRect.get_yMin()},
                                 {x0, y1, m_UVRect.get_xMin(), m_UVRect.get_yMax()},
                                 {x1, y1, m_UVRect.get_xMax(), m_UVRect.get_yMax()},
                                 {x1, y0, m_UVRect.get_xMax(), m_UVRect.get_yMin()}};
    for (const auto& corner : corners)
    {
        vert.position = Vector3(corner[0], corner[1], 0);
        vert.uv0 = Vector2(corner[2], corner[3]);
        vbo->Add(vert);
    }
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::RawImage, OrrinEngine::UI::MaskableGraphic, "OrrinEngine.UI", "RawImage",
                    OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::UI::RawImage;
    builder.Field<&RawImage::m_Texture>("m_Texture", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    builder.Field<&RawImage::m_UVRect>("m_UVRect", kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_METHOD(get_texture);
    SCRIPT_METHOD(set_texture);
    SCRIPT_METHOD(get_uvRect);
    SCRIPT_METHOD(set_uvRect);
    builder.Override<&RawImage::get_mainTexture>("get_mainTexture");
    builder.Override<&RawImage::SetNativeSize>("SetNativeSize");
    builder.Override<&RawImage::OnFillVBO>("OnFillVBO", kMethodFamily);
}

/*
 * Turns text and a font into a mesh for the game object's MeshRenderer. ApplyToMesh asks for the
 * laid-out text, copies it into the component's own mesh through the matrix from GetTextMatrix,
 * and hands that mesh to the renderer. Loading an active object and SetText with a changed text
 * lead there; the other setters only store a value, so a caller must run ApplyToMesh afterwards.
 * Living text meshes are kept in one list, which the font code reaches through a hook set in
 * InitializeClass.
 */
#include "Runtime/TextMesh/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EngineMessages.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Fonts/UTF16String.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(TextMesh)

namespace
{
// The text meshes that exist, for the rebuild after a font texture changes.
std::vector<TextMesh*>& LiveTextMeshes()
{
    // Never freed, so a destructor that runs late in shutdown still finds the list.
    static std::vector<TextMesh*>* const s_Meshes = new std::vector<TextMesh*>();
    return *s_Meshes;
}

// Looked up once; a lookup that failed is tried again on the next need.
PPtr<Font> s_TextMeshDefaultFont;

MeshRenderer* FindTextMeshRenderer(const Orrin::Component& component)
{
    Orrin::GameObject* go = component.GetGameObjectPtr();
    return go != nullptr ? static_cast<MeshRenderer*>(go->FindComponentOfExactClass(MeshRenderer::kClassID))
                         : nullptr;
}
} // namespace

TextMesh::TextMesh(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode)
{
    LiveTextMeshes().push_back(this);
}

TextMesh::~TextMesh()
{
    std::vector<TextMesh*>& live = LiveTextMeshes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Asks the pointer rather than GetMesh, which would make a mesh just to destroy it.
    if (Mesh* mesh = m_Mesh.Get())
        DestroySingleObject(mesh);
}

void TextMesh::InitializeClass()
{
    // The message runs SetupMeshRenderer, so a renderer added after the text still gets its mesh.
    if (kOnDidAddComponent.index >= 0)
        AddMessageCallback(kClassID, kOnDidAddComponent,
                           &MessageHandlerNoPayload<TextMesh, &TextMesh::SetupMeshRenderer>,
                           Orrin::Component::kClassID);
    Font::SetTextMeshRefresher(&TextMesh::ApplyToAllTextMeshes);
}

void TextMesh::CleanupClass()
{
    Font::SetTextMeshRefresher(nullptr);
    s_TextMeshDefaultFont = PPtr<Font>();
}

// The order, names and types of the fields are the stored format, so saved data depends on them.
// Align pads after the one-byte flag, before the font reference.
template <class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Color, "m_Color");
}

IMPLEMENT_TRANSFER_FUNCTIONS(TextMesh)

void TextMesh::Reset()
{
    Super::Reset();
    // Text, font, colour, font size, font style and the rich-text flag are not touched here.
    m_OffsetZ = 0;
    m_CharacterSize = 1;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1;
    m_TabSize = 4;
}

void TextMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Orrin::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    // ApplyToMesh returns early without a font; this call gives the renderer its mesh even then.
    SetupMeshRenderer();
    ApplyToMesh();
}

Mesh* TextMesh::GetMesh()
{
    Mesh* mesh = m_Mesh.Get();
    if (mesh == nullptr)
    {
        mesh = CreateObjectFromCode<Mesh>();
        mesh->SetHideFlags(kHideAndDontSave);
        m_Mesh = mesh;
    }
    return mesh;
}

// Null when no font is set and the built-in one cannot be found either, so callers must check. The
// class is tested before the cast.
Font* TextMesh::GetFont() const
{
    if (Font* font = m_Font.Get())
        return font;
    Font* fallback = s_TextMeshDefaultFont.Get();
    if (fallback == nullptr)
    {
        Object* object = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
        fallback = object != nullptr && object->IsDerivedFrom(Font::kClassID) ? static_cast<Font*>(object) : nullptr;
        s_TextMeshDefaultFont = fallback;
    }
    return fallback;
}

void TextMesh::SetFont(Font* font)
{
    m_Font = font;
}

void TextMesh::SetupMeshRenderer()
{
    Orrin::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    if (MeshRenderer* renderer = FindTextMeshRenderer(*this))
        renderer->SetSharedMesh(GetMesh()->GetInstanceID());
}

Matrix4x4f TextMesh::GetTextMatrix(const CachedTextGeometry& geometry, float pixelScale) const
{
    // The layout's own anchor rule over the rectangle (0, 0, -W, 2H) gives columns 0, -W/2, -W and rows 0, H/2, H;
    // the alignment moves the block back by the part of the width it took.
    const float width = geometry.GetRect().width;
    Vector2f offset = geometry.GetTextOrigin(Rectf(0, 0, -width, 2 * geometry.GetRect().height));
    // With a width of 100, the middle column's -50 and the 50 for alignment 1 add up to no shift.
    if (m_Alignment == 1)
        offset.x += width * 0.5f;
    else if (m_Alignment == 2)
        offset.x += width;
    // The matrix scales first and then moves, which is why the offset is multiplied by s itself,
    // while m_OffsetZ stays unscaled. The minus turns y down into y up: with height 20, s 0.1 and
    // offset y 10, y = 0 lands at 1 and y = 20 at -1.
    const float s = m_CharacterSize * pixelScale;
    Matrix4x4f translation, scale;
    translation.SetTranslate(Vector3f(offset.x * s, offset.y * s, m_OffsetZ));
    scale.SetScale(Vector3f(s, -s, s));
    return translation * scale;
}

void TextMesh::ApplyToMesh()
{
    Mesh* mesh = GetMesh();
    Font* font = GetFont();
    // Without a font the mesh keeps its old content and the rebuild count does not rise.
    if (font == nullptr)
        return;
    CachedTextGeometry& geometry =
        GetCachedTextGeometry(UTF16String(m_Text), font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing,
                              m_RichText, false, m_Color, m_FontSize, m_FontStyle);
    const Matrix4x4f matrix = GetTextMatrix(geometry, font->GetPixelScale());
    ++m_RebuildCount;
    if (Mesh* laidOut = geometry.GetMesh())
    {
        mesh->CopyTransformed(*laidOut, matrix);
        // The matrix scales along the axes, so the box's centre moves and its extent scales.
        const AABB& box = laidOut->GetBounds();
        const Vector3f centre = matrix.MultiplyPoint3(box.GetCenter());
        // The y factor is negative, so the absolute value keeps the extent positive: a half-height
        // of 5 with s 0.1 gives 0.5.
        const Vector3f extent(std::fabs(matrix.Get(0, 0)) * box.GetExtent().x,
                              std::fabs(matrix.Get(1, 1)) * box.GetExtent().y,
                              std::fabs(matrix.Get(2, 2)) * box.GetExtent().z);
        mesh->SetBounds(AABB(centre, extent));
    }
    else
        mesh->Clear(false);
    if (MeshRenderer* renderer = FindTextMeshRenderer(*this))
        renderer->SetSharedMesh(mesh->GetInstanceID());
}

void TextMesh::SetText(const std::string& text)
{
    if (text == m_Text)
        return;
    m_Text = text;
    ApplyToMesh();
}

// Rebuilds even for unchanged text and inactive objects: once the font's texture is rebuilt,
// glyphs may sit elsewhere in it and the old texture coordinates no longer fit.
void TextMesh::ApplyToAllTextMeshes()
{
    // A rebuild may make or destroy objects, so the list is copied first.
    const std::vector<TextMesh*> meshes = LiveTextMeshes();
    for (TextMesh* textMesh : meshes)
        textMesh->ApplyToMesh();
}

#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/Component.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class CachedTextGeometry;
class Font;
class Mesh;

// Text laid out with a font into a mesh of glyph quads in the object's local space, drawn by the game object's
// MeshRenderer. The mesh is the component's own (hidden, never saved); it is rebuilt on load, when the text
// changes and after a dynamic font rebuilt its texture. Main thread only.
class TextMesh : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(TextMesh, Orrin::Component, 102)
    DECLARE_TRANSFER_FUNCTIONS()

    TextMesh(MemLabelId label, ObjectCreationMode mode);
    ~TextMesh() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // The generated mesh, made on first use.
    Mesh* GetMesh();
    // The font, or the built-in "Arial.ttf" when none is set.
    Font* GetFont() const;
    // Rebuilds the mesh from the fields and hands it to the renderer.
    void ApplyToMesh();
    // Gives the game object's MeshRenderer the mesh, when the object is active.
    void SetupMeshRenderer();
    // An equal text changes nothing.
    void SetText(const std::string& text);

    const std::string& GetText() const { return m_Text; }
    void SetFont(Font* font);
    void SetAnchor(int anchor) { m_Anchor = int16_t(anchor); }
    void SetAlignment(int alignment) { m_Alignment = int16_t(alignment); }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    void SetOffsetZ(float offset) { m_OffsetZ = offset; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    void SetFontSize(int size) { m_FontSize = size; }
    // How often the mesh was rebuilt, for callers that check a change did (or did not) cost a layout.
    int GetRebuildCount() const { return m_RebuildCount; }

    // Every text mesh of the world rebuilds (a dynamic font rebuilt its texture).
    static void ApplyToAllTextMeshes();

private:
    // The placement of the laid-out text (y down) in the object's local space.
    Matrix4x4f GetTextMatrix(const CachedTextGeometry& geometry, float pixelScale) const;

    std::string m_Text;
    PPtr<Font> m_Font;
    float m_OffsetZ = 0;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_CharacterSize = 1;
    float m_LineSpacing = 1;
    float m_TabSize = 4;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    bool m_RichText = true;
    PPtr<Mesh> m_Mesh;
    int m_RebuildCount = 0;
};

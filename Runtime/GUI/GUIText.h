#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Core/PPtr.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"

class Font;
class CachedTextGeometry;
namespace Orrin
{
class Material;
}

// A string drawn in viewport space through the text geometry cache: pixel-correct at the font's own pixel size
// (the position rounded to whole screen pixels plus a pixel offset), or scaled by the transform otherwise.
class GUIText : public GUIElement
{
    DECLARE_OBJECT_CLASS(GUIText, GUIElement, 132)
    DECLARE_TRANSFER_FUNCTIONS()

    GUIText(MemLabelId label, ObjectCreationMode mode);
    ~GUIText() override;

    void Reset() override;

    void Draw(const Rectf& cameraPixelRect) override;
    // The text block without the alignment shift; the camera rect is not used (the window's size is).
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;

    struct FontAndMaterial
    {
        Font* font = nullptr;
        Orrin::Material* material = nullptr;
    };
    // The element's font and material, falling back to the font's material and then to the built-in font
    // "Arial.ttf" and its material; either may be null.
    FontAndMaterial GetFontAndMaterial();

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    int GetAlignment() const { return m_Alignment; }
    void SetAlignment(int alignment) { m_Alignment = int16_t(alignment); }
    int GetAnchor() const { return m_Anchor; }
    void SetAnchor(int anchor) { m_Anchor = int16_t(anchor); }
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    void SetFont(Font* font);
    void SetMaterial(Orrin::Material* material);
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }
    bool GetPixelCorrect() const { return m_PixelCorrect; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    const Vector2f& GetPixelOffset() const { return m_PixelOffset; }
    void SetFontSize(int size) { m_FontSize = size; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    void SetTabSize(float size) { m_TabSize = size; }
    void SetRichText(bool richText) { m_RichText = richText; }

private:
    CachedTextGeometry& GetTextGeometry(Font* font);

    std::string m_Text;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_PixelCorrect = true;
    bool m_RichText = true;
    Vector2f m_PixelOffset = Vector2f(0, 0);
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    PPtr<Font> m_Font;
    PPtr<Orrin::Material> m_Material;
};

// Forgets the remembered built-in font of GUI texts (shutdown, tests).
void ResetGUITextDefaultFont();

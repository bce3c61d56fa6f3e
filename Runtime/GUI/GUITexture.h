#pragma once

#include <cstdint>

#include "Runtime/Core/PPtr.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/SerializedRectf.h"

class Texture;
namespace Tintora
{
class PropertySheet;
}

// A texture placed in viewport space: the transform's x and y put the centre there and its scale gives the size
// in viewport units, the pixel inset adds whole pixels, and the borders keep their size in texels (nine slices).
// Drawn with the built-in GUI texture shader and a property sheet of its own.
class GUITexture : public GUIElement
{
    DECLARE_OBJECT_CLASS(GUITexture, GUIElement, 131)
    DECLARE_TRANSFER_FUNCTIONS()

    GUITexture(MemLabelId label, ObjectCreationMode mode);
    ~GUITexture() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void Draw(const Rectf& cameraPixelRect) override;
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;

    // Null stores none.
    void SetTexture(Texture* texture);
    Texture* GetTexture() const;
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int left, int right, int top, int bottom);
    int GetLeftBorder() const { return m_LeftBorder; }
    int GetRightBorder() const { return m_RightBorder; }
    int GetTopBorder() const { return m_TopBorder; }
    int GetBottomBorder() const { return m_BottomBorder; }

    // Rebuilds the sheet from the GUI texture shader's defaults with the texture; a texture that resolves to
    // none keeps the old sheet.
    void UpdatePropertySheet();
    // Null before the first build.
    Tintora::PropertySheet* GetPropertySheet() const { return m_Sheet; }

private:
    void DrawMesh(const Rectf& screenRect, Texture& texture);

    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    SerializedRectf m_PixelInset = Rectf(0, 0, 0, 0);

    Tintora::PropertySheet* m_Sheet = nullptr;
    int32_t m_CachedWidth = 0;
    int32_t m_CachedHeight = 0;
    int32_t m_CachedMipLimit;
};

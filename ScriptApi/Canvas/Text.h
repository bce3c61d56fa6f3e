#pragma once

#include "ScriptApi/Canvas/MaskableGraphic.h"
#include "ScriptApi/Core/SerializationCallbackReceiver.h"
#include "ScriptApi/Text/TextGenerator.h"

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

// OrrinEngine.UI.Text with FontData and FontUpdateTracker: the canvas graphic that draws a string with a font. The
// script text generator lays the glyphs out inside the rect in font pixels; the text scales them to canvas units,
// snaps them to the pixel grid on a pixel-perfect canvas and tells layout its preferred size. The tracker keeps the
// texts of each font, so a rebuilt dynamic font texture makes them fill their meshes again.

namespace OrrinEngine::UI
{
struct FontData
{
    static FontData get_defaultFontData() { return FontData(); }
    void OnBeforeSerialize() {}
    // Sizes read from data are clamped to [0, 300].
    void OnAfterDeserialize();

    Font* m_Font = nullptr;
    int32_t m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    bool m_BestFit = false;
    int32_t m_MinSize = 10;
    int32_t m_MaxSize = 40;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
};
SCRIPT_STRUCT(FontData);

// The serializer calls back reference classes only, so the text repairs its font data after a read.
class Text : public MaskableGraphic, public ILayoutElement, public ISerializationCallbackReceiver
{
    SCRIPT_CLASS(Text)
public:
    Text();

    TextGenerator* get_cachedTextGenerator();
    TextGenerator* get_cachedTextGeneratorForLayout();
    Material* get_defaultMaterial();
    Texture* get_mainTexture();
    Font* get_font() { return m_FontData.m_Font; }
    void set_font(Font* value);
    // Virtual in script.
    System::String* get_text() { return m_Text; }
    void set_text(System::String* value);

    bool get_supportRichText() { return m_FontData.m_RichText; }
    void set_supportRichText(bool value);
    bool get_resizeTextForBestFit() { return m_FontData.m_BestFit; }
    void set_resizeTextForBestFit(bool value);
    int32_t get_resizeTextMinSize() { return m_FontData.m_MinSize; }
    void set_resizeTextMinSize(int32_t value);
    int32_t get_resizeTextMaxSize() { return m_FontData.m_MaxSize; }
    void set_resizeTextMaxSize(int32_t value);
    TextAnchor get_alignment() { return m_FontData.m_Alignment; }
    void set_alignment(TextAnchor value);
    int32_t get_fontSize() { return m_FontData.m_FontSize; }
    void set_fontSize(int32_t value);
    HorizontalWrapMode get_horizontalOverflow() { return m_FontData.m_HorizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode get_verticalOverflow() { return m_FontData.m_VerticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value);
    float get_lineSpacing() { return m_FontData.m_LineSpacing; }
    void set_lineSpacing(float value);
    FontStyle get_fontStyle() { return m_FontData.m_FontStyle; }
    void set_fontStyle(FontStyle value);
    // Font pixels per canvas unit: the canvas's scale for dynamic fonts, the font's own size over the asked one
    // for bitmap fonts.
    float get_pixelsPerUnit();

    // Called by the tracker when the font's texture was rebuilt.
    void FontTextureChanged();
    TextGenerationSettings GetGenerationSettings(Vector2 extents);
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { m_FontData.OnAfterDeserialize(); }
    void OnEnable();
    void OnDisable();
    void UpdateGeometry();
    void OnFillVBO(VertexList* vbo);

    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return 0; }
    float get_preferredWidth();
    float get_flexibleWidth() { return -1; }
    float get_minHeight() { return 0; }
    float get_preferredHeight();
    float get_flexibleHeight() { return -1; }
    int32_t get_layoutPriority() { return 0; }

    FontData m_FontData;
    System::String* m_Text = nullptr;
    TextGenerator* m_TextCache = nullptr;
    TextGenerator* m_TextCacheForLayout = nullptr;
    static Material* s_DefaultText;
    bool m_DisableFontTextureChangedCallback = false;

private:
    // Stores the value and dirties vertices and layout when it differs.
    template <class T>
    void SetFontDataValue(T& field, T value);
};

class FontUpdateTracker : public System::Object
{
    SCRIPT_CLASS(FontUpdateTracker)
public:
    static void TrackText(Text* t);
    static void UntrackText(Text* t);
    // The font's rebuild callback: every text on the font's list when it arrives fills its mesh again.
    static FontTextureRebuildCallback* RebuildForFont(Font* f);

    static System::Collections::Generic::Dictionary<Font*, System::Collections::Generic::List<Text*>*>* m_Tracked;

private:
    static void NotifyFont(Font* f);
};
} // namespace OrrinEngine::UI

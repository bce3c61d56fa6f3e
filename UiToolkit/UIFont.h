#pragma once

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Rect.h"
#include "ScriptApi/Text/Font.h"

// A font for labels: glyph data over a texture of its own or a sprite of an atlas, or an engine dynamic font at a
// default size and style, with symbols drawn as atlas sprites. A font may stand in for another: with a
// replacement set, forwarded queries answer from the end of the replacement chain.

namespace OrrinEngine
{
class Material;
class Texture;
class Texture2D;
}

namespace UiToolkit
{

class BMFont;
class BMSymbol;
class UIAtlas;
class UISpriteData;

class UIFont : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIFont)
public:
    // Links followed at most; a longer chain counts as broken.
    static constexpr int32_t maxReplacementDepth = 32;

    UIFont();

    BMFont* get_bmFont();
    void set_bmFont(BMFont* value);
    int32_t get_texWidth();
    void set_texWidth(int32_t value);
    int32_t get_texHeight();
    void set_texHeight(int32_t value);
    bool get_hasSymbols();
    System::Collections::Generic::List<BMSymbol*>* get_symbols();
    UIAtlas* get_atlas();
    void set_atlas(UIAtlas* value);
    UISpriteData* get_sprite();
    OrrinEngine::Material* get_material();
    void set_material(OrrinEngine::Material* value);
    bool get_premultipliedAlphaShader();
    bool get_premultipliedAlpha() { return get_premultipliedAlphaShader(); }
    bool get_packedFontShader();
    OrrinEngine::Texture2D* get_texture();
    OrrinEngine::Rect get_uvRect();
    void set_uvRect(OrrinEngine::Rect value);
    System::String* get_spriteName();
    void set_spriteName(System::String* value);
    // This font's own data, not the replacement's.
    bool get_isValid();
    int32_t get_defaultSize();
    void set_defaultSize(int32_t value);
    int32_t get_size() { return get_defaultSize(); }
    void set_size(int32_t value) { set_defaultSize(value); }
    bool get_isDynamic();
    UIFont* get_replacement() { return mReplacement; }
    // Refuses a replacement that would lead back here.
    void set_replacement(UIFont* value);
    OrrinEngine::Font* get_dynamicFont();
    void set_dynamicFont(OrrinEngine::Font* value);
    OrrinEngine::FontStyle get_dynamicFontStyle();
    void set_dynamicFontStyle(OrrinEngine::FontStyle value);
    OrrinEngine::Texture* get_dynamicTexture();

    // Refreshes every active label drawn with a font related to this one.
    void MarkAsChanged();
    void Trim();
    bool References(UIFont* font);
    static bool CheckIfRelated(UIFont* a, UIFont* b);
    // The first symbol of the list that matches at offset and validates; no longest-match rule.
    BMSymbol* MatchSymbol(System::String* text, int32_t offset, int32_t textLength);
    void AddSymbol(System::String* sequence, System::String* spriteName);
    void RemoveSymbol(System::String* sequence);
    void RenameSymbol(System::String* sequence, System::String* newName);
    bool UsesSprite(System::String* s);

    OrrinEngine::Material* mMat = nullptr;
    OrrinEngine::Rect mUVRect = OrrinEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    BMFont* mFont = nullptr;
    UIAtlas* mAtlas = nullptr;
    UIFont* mReplacement = nullptr;
    System::Collections::Generic::List<BMSymbol*>* mSymbols = nullptr;
    OrrinEngine::Font* mDynamicFont = nullptr;
    int32_t mDynamicFontSize = 16;
    OrrinEngine::FontStyle mDynamicFontStyle = OrrinEngine::FontStyle::Normal;
    UISpriteData* mSprite = nullptr;
    int32_t mPMA = -1;
    int32_t mPacked = -1;

private:
    // The last font of the replacement chain; this one when the chain does not end.
    UIFont* Final();
    void UpdateUVRect();
    BMSymbol* GetSymbol(System::String* sequence, bool createIfMissing);
};

}

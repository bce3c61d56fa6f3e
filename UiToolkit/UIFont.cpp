/*
 * Answers what a label needs to draw text, whether the data sits in this font, an atlas sprite, a
 * dynamic font or a replacement. Forwarding accessors call Final first and then work on the font
 * it returns. MarkAsChanged, which many setters end with, drops the cached sprite and makes
 * related labels take their font again. get_sprite refills that cache on demand and, through
 * UpdateUVRect and Trim, brings the UV rectangle and the glyph data in line with the atlas.
 */
#include "UiToolkit/UIFont.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/ScriptAttributes.h"
#include "UiToolkit/BMFont.h"
#include "UiToolkit/BMSymbol.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISpriteData.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <string>

namespace UiToolkit
{

namespace
{
using OrrinEngine::Mathf;
using SymbolList = System::Collections::Generic::List<BMSymbol*>;

bool ShaderNameContains(OrrinEngine::Material* mat, const char* part)
{
    OrrinEngine::Shader* shader = Exists(mat) ? mat->get_shader() : nullptr;
    return Exists(shader) && ScriptRuntime::ToUtf8(shader->get_name()).find(part) != std::string::npos;
}

void MarkSymbolsChanged(SymbolList* symbols)
{
    for (int32_t i = 0, n = symbols != nullptr ? symbols->get_Count() : 0; i < n; ++i)
        if (BMSymbol* s = (*symbols)[i])
            s->MarkAsChanged();
}
}

UIFont::UIFont() : mFont(ScriptRuntime::New<BMFont>()), mSymbols(ScriptRuntime::New<SymbolList>()) {}

UIFont* UIFont::Final()
{
    // Each pass follows one link, so with A replaced by B and B by C, A reaches C in two passes. A
    // chain of 32 links still resolves to its last font; with 33 the loop stops on a font that has
    // a replacement left, and the starting font is returned.
    UIFont* font = this;
    for (int32_t depth = 0; depth < maxReplacementDepth && Exists(font->mReplacement); ++depth)
        font = font->mReplacement;
    // A chain that does not end (a cycle in stored data) counts as broken: the font answers for itself.
    return Exists(font->mReplacement) ? this : font;
}

BMFont* UIFont::get_bmFont()
{
    return Final()->mFont;
}

void UIFont::set_bmFont(BMFont* value)
{
    Final()->mFont = value;
}

int32_t UIFont::get_texWidth()
{
    UIFont* f = Final();
    return f->mFont != nullptr ? f->mFont->get_texWidth() : 1;
}

void UIFont::set_texWidth(int32_t value)
{
    UIFont* f = Final();
    if (f->mFont != nullptr)
        f->mFont->set_texWidth(value);
}

int32_t UIFont::get_texHeight()
{
    UIFont* f = Final();
    return f->mFont != nullptr ? f->mFont->get_texHeight() : 1;
}

void UIFont::set_texHeight(int32_t value)
{
    UIFont* f = Final();
    if (f->mFont != nullptr)
        f->mFont->set_texHeight(value);
}

bool UIFont::get_hasSymbols()
{
    UIFont* f = Final();
    return f->mSymbols != nullptr && f->mSymbols->get_Count() > 0;
}

SymbolList* UIFont::get_symbols()
{
    return Final()->mSymbols;
}

UIAtlas* UIFont::get_atlas()
{
    return Final()->mAtlas;
}

void UIFont::set_atlas(UIAtlas* value)
{
    UIFont* f = Final();
    if (f->mAtlas == value)
        return;
    // The cached flag may stem from the former material, so it goes back to unknown.
    f->mPMA = -1;
    f->mAtlas = value;
    // A null atlas leaves mMat as it was, so get_material can still return the former atlas's
    // material once the atlas is gone.
    if (Exists(value))
    {
        f->mMat = value->get_spriteMaterial();
        f->get_sprite();
    }
    f->MarkAsChanged();
}

UISpriteData* UIFont::get_sprite()
{
    UIFont* f = Final();
    if (f->mSprite != nullptr)
        return f->mSprite;
    if (!Exists(f->mAtlas) || f->mFont == nullptr || IsEmpty(f->mFont->get_spriteName()))
        return f->mSprite;
    f->mSprite = f->mAtlas->GetSprite(f->mFont->get_spriteName());
    if (f->mSprite == nullptr)
        f->mSprite = f->mAtlas->GetSprite(f->get_name());
    // A sprite that was found sets the UV rectangle at once. When neither the stored name nor the
    // font's own name is in the atlas, the stored name is cleared, so later calls stop at the
    // empty-name check instead of searching again.
    if (f->mSprite != nullptr)
        f->UpdateUVRect();
    else
        f->mFont->set_spriteName(nullptr);
    MarkSymbolsChanged(f->mSymbols);
    return f->mSprite;
}

OrrinEngine::Material* UIFont::get_material()
{
    UIFont* f = Final();
    if (Exists(f->mAtlas))
        return f->mAtlas->get_spriteMaterial();
    if (Exists(f->mMat))
    {
        if (Exists(f->mDynamicFont))
        {
            // The dynamic font's texture hangs on its own material. Copying it over on each call
            // lets a material set on this font draw the same glyphs with another shader.
            OrrinEngine::Material* fontMat = f->mDynamicFont->get_material();
            if (Exists(fontMat) && fontMat != f->mMat)
                f->mMat->set_mainTexture(fontMat->get_mainTexture());
        }
        return f->mMat;
    }
    if (Exists(f->mDynamicFont))
        return f->mDynamicFont->get_material();
    return nullptr;
}

void UIFont::set_material(OrrinEngine::Material* value)
{
    UIFont* f = Final();
    if (f->mMat == value)
        return;
    f->mPMA = -1;
    f->mMat = value;
    f->MarkAsChanged();
}

bool UIFont::get_premultipliedAlphaShader()
{
    UIFont* f = Final();
    if (Exists(f->mAtlas))
        return f->mAtlas->get_premultipliedAlpha();
    // -1 means not known yet, 0 no and 1 yes. The shader name is read once, until set_atlas,
    // set_material or set_replacement puts the -1 back.
    if (f->mPMA == -1)
        f->mPMA = ShaderNameContains(f->get_material(), "Premultiplied") ? 1 : 0;
    return f->mPMA == 1;
}

bool UIFont::get_packedFontShader()
{
    UIFont* f = Final();
    if (Exists(f->mAtlas))
        return false;
    if (f->mPacked == -1)
        f->mPacked = ShaderNameContains(f->get_material(), "Packed") ? 1 : 0;
    return f->mPacked == 1;
}

OrrinEngine::Texture2D* UIFont::get_texture()
{
    OrrinEngine::Material* mat = get_material();
    return Exists(mat) ? ScriptRuntime::As<OrrinEngine::Texture2D>(mat->get_mainTexture()) : nullptr;
}

OrrinEngine::Rect UIFont::get_uvRect()
{
    UIFont* f = Final();
    // The get_sprite call is needed for its side effect too: a fresh lookup rewrites mUVRect, so
    // it must come before the read. Without an atlas or a sprite the answer is the whole texture,
    // 0 to 1 on both axes.
    return Exists(f->mAtlas) && f->get_sprite() != nullptr ? f->mUVRect : OrrinEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

void UIFont::set_uvRect(OrrinEngine::Rect value)
{
    UIFont* f = Final();
    // While there is a sprite, UpdateUVRect derives the rectangle from the atlas, so a value set
    // by hand is ignored.
    if (f->get_sprite() != nullptr)
        return;
    if (f->mUVRect.get_x() == value.get_x() && f->mUVRect.get_y() == value.get_y() &&
        f->mUVRect.get_width() == value.get_width() && f->mUVRect.get_height() == value.get_height())
        return;
    f->mUVRect = value;
    f->MarkAsChanged();
}

System::String* UIFont::get_spriteName()
{
    UIFont* f = Final();
    return f->mFont != nullptr ? f->mFont->get_spriteName() : nullptr;
}

void UIFont::set_spriteName(System::String* value)
{
    UIFont* f = Final();
    if (f->mFont == nullptr || System::String::op_Equality(f->mFont->get_spriteName(), value))
        return;
    f->mFont->set_spriteName(value);
    f->MarkAsChanged();
}

bool UIFont::get_isValid()
{
    return Exists(mDynamicFont) || (mFont != nullptr && mFont->get_isValid());
}

int32_t UIFont::get_defaultSize()
{
    UIFont* f = Final();
    // The stored size also answers for a font without valid glyph data. With valid glyph data and
    // no dynamic font, the glyph data decides, and set_defaultSize does not change the result.
    if (Exists(f->mDynamicFont) || f->mFont == nullptr || !f->mFont->get_isValid())
        return f->mDynamicFontSize;
    return f->mFont->get_charSize();
}

void UIFont::set_defaultSize(int32_t value)
{
    Final()->mDynamicFontSize = value;
}

bool UIFont::get_isDynamic()
{
    return Exists(Final()->mDynamicFont);
}

void UIFont::set_replacement(UIFont* value)
{
    UIFont* rep = value == this ? nullptr : value;
    if (mReplacement == rep)
        return;
    // A direct link can be reversed: if A is replaced by B and B now asks for A, A's link is
    // cleared first and only B to A remains. With A to B to C, C asking for A is refused below,
    // because A still leads to C.
    if (Exists(rep) && rep->mReplacement == this)
        rep->set_replacement(nullptr);
    // A chain that leads back here would never end.
    if (Exists(rep) && rep->References(this))
    {
        OrrinEngine::Debug::LogError(
            ScriptRuntime::Literal<"A font can't be replaced by a font that leads back to it">(),
            reinterpret_cast<System::Object*>(this));
        return;
    }
    // Runs while the old link stands, because MarkAsChanged also refreshes the end of the chain,
    // and after the assignment the former end is out of reach.
    if (Exists(mReplacement))
        MarkAsChanged();
    mReplacement = rep;
    // From here on the chain answers for this font, so these fields are reset. Clearing the
    // replacement later does not bring them back.
    if (Exists(rep))
    {
        mPMA = -1;
        mMat = nullptr;
        mFont = nullptr;
        mDynamicFont = nullptr;
    }
    MarkAsChanged();
}

OrrinEngine::Font* UIFont::get_dynamicFont()
{
    return Final()->mDynamicFont;
}

void UIFont::set_dynamicFont(OrrinEngine::Font* value)
{
    UIFont* f = Final();
    if (f->mDynamicFont == value)
        return;
    // A material set alongside the previous dynamic font goes with it; one set before there was a
    // dynamic font is kept.
    if (Exists(f->mDynamicFont))
        f->set_material(nullptr);
    f->mDynamicFont = value;
    f->MarkAsChanged();
}

OrrinEngine::FontStyle UIFont::get_dynamicFontStyle()
{
    return Final()->mDynamicFontStyle;
}

void UIFont::set_dynamicFontStyle(OrrinEngine::FontStyle value)
{
    UIFont* f = Final();
    if (f->mDynamicFontStyle == value)
        return;
    f->mDynamicFontStyle = value;
    f->MarkAsChanged();
}

OrrinEngine::Texture* UIFont::get_dynamicTexture()
{
    UIFont* f = Final();
    if (!Exists(f->mDynamicFont))
        return nullptr;
    OrrinEngine::Material* mat = f->mDynamicFont->get_material();
    return Exists(mat) ? mat->get_mainTexture() : nullptr;
}

void UIFont::UpdateUVRect()
{
    if (!Exists(mAtlas))
        return;
    OrrinEngine::Texture* tex = mAtlas->get_texture();
    if (!Exists(tex) || mSprite == nullptr)
        return;
    const UISpriteData* s = mSprite;
    // The padding is added back around the sprite. A sprite at 10, 20 of size 30 by 40, with
    // padding left 2, top 3, right 4 and bottom 5, gives a rectangle at 8, 17 of size 36 by 48
    // before the conversion.
    mUVRect = DORUMath::ConvertToTexCoords(
        OrrinEngine::Rect(float(s->x - s->paddingLeft), float(s->y - s->paddingTop),
                          float(s->width + s->paddingLeft + s->paddingRight),
                          float(s->height + s->paddingTop + s->paddingBottom)),
        tex->get_width(), tex->get_height());
    if (mSprite->get_hasPadding())
        Trim();
}

void UIFont::Trim()
{
    OrrinEngine::Texture* tex = Exists(mAtlas) ? mAtlas->get_texture() : nullptr;
    if (!Exists(tex) || mSprite == nullptr || mFont == nullptr)
        return;
    // Needs mUVRect to hold the padded rectangle already. For a sprite at 10, 20 of size 30 by 40
    // with padding 2, 3, 4, 5, that rectangle starts at 8, 17, so the glyphs are trimmed to 2, 3,
    // 32, 43 relative to it. Rounding removes the float error of the conversions.
    const OrrinEngine::Rect full = DORUMath::ConvertToPixels(mUVRect, tex->get_width(), tex->get_height(), true);
    const OrrinEngine::Rect trimmed(float(mSprite->x), float(mSprite->y), float(mSprite->width),
                                    float(mSprite->height));
    mFont->Trim(Mathf::RoundToInt(trimmed.get_xMin() - full.get_xMin()),
                Mathf::RoundToInt(trimmed.get_yMin() - full.get_yMin()),
                Mathf::RoundToInt(trimmed.get_xMax() - full.get_xMin()),
                Mathf::RoundToInt(trimmed.get_yMax() - full.get_yMin()));
}

void UIFont::MarkAsChanged()
{
    // The end of the chain refreshes first. It has no replacement, so its Final is itself and the
    // call goes no deeper.
    if (UIFont* last = Final(); last != this)
        last->MarkAsChanged();
    mSprite = nullptr;
    ScriptRuntime::ArrayOf<UILabel*>* labels = DORUTools::FindActive<UILabel>();
    for (int32_t i = 0, n = labels != nullptr ? labels->get_Length() : 0; i < n; ++i)
    {
        UILabel* lbl = (*labels)[i];
        if (!lbl->get_enabled() || !DORUTools::GetActive(lbl->get_gameObject()))
            continue;
        UIFont* font = lbl->get_bitmapFont();
        if (CheckIfRelated(font, this))
        {
            // Passing through null makes the second assignment a change of value, although the
            // label ends up with the same font.
            lbl->set_bitmapFont(nullptr);
            lbl->set_bitmapFont(font);
        }
    }
    MarkSymbolsChanged(get_symbols());
}

bool UIFont::References(UIFont* font)
{
    if (!Exists(font))
        return false;
    // The walk starts at this font, so a font references itself. It visits at most 33 fonts, this
    // one and 32 links, so a loop cannot hang it.
    UIFont* at = this;
    for (int32_t depth = 0; depth <= maxReplacementDepth && Exists(at); ++depth)
    {
        if (at == font)
            return true;
        at = at->mReplacement;
    }
    return false;
}

bool UIFont::CheckIfRelated(UIFont* a, UIFont* b)
{
    if (!Exists(a) || !Exists(b))
        return false;
    // Two separate dynamic fonts also count as related when the first entries of their name lists
    // are equal.
    if (a->get_isDynamic() && b->get_isDynamic())
    {
        ScriptRuntime::ArrayOf<System::String*>* an = a->get_dynamicFont()->get_fontNames();
        ScriptRuntime::ArrayOf<System::String*>* bn = b->get_dynamicFont()->get_fontNames();
        if (an != nullptr && bn != nullptr && an->get_Length() > 0 && bn->get_Length() > 0 &&
            System::String::op_Equality((*an)[0], (*bn)[0]))
            return true;
    }
    return a == b || a->References(b) || b->References(a);
}

BMSymbol* UIFont::MatchSymbol(System::String* text, int32_t offset, int32_t textLength)
{
    const int32_t count = mSymbols != nullptr ? mSymbols->get_Count() : 0;
    if (count == 0)
        return nullptr;
    // Keeps the comparison inside the text: at offset 8 of 10 characters 2 remain, so a symbol of
    // 3 is skipped.
    const int32_t remaining = textLength - offset;
    const char16_t* chars = text->GetChars();
    for (int32_t i = 0; i < count; ++i)
    {
        BMSymbol* sym = (*mSymbols)[i];
        const int32_t n = sym->get_length();
        if (n == 0 || n > remaining)
            continue;
        const char16_t* seq = sym->sequence->GetChars();
        bool match = true;
        for (int32_t c = 0; c < n && match; ++c)
            match = chars[offset + c] == seq[c];
        // A symbol that matches but does not validate is passed over, and later ones still get
        // their turn. If both validate and :) stands ahead of :)) in the list, the text :)) yields
        // :) first.
        if (match && sym->Validate(get_atlas()))
            return sym;
    }
    return nullptr;
}

BMSymbol* UIFont::GetSymbol(System::String* sequence, bool createIfMissing)
{
    for (int32_t i = 0, n = mSymbols->get_Count(); i < n; ++i)
        if (System::String::op_Equality((*mSymbols)[i]->sequence, sequence))
            return (*mSymbols)[i];
    if (!createIfMissing)
        return nullptr;
    BMSymbol* sym = ScriptRuntime::New<BMSymbol>();
    sym->sequence = sequence;
    // A new symbol goes to the end, behind all existing ones in the search order of MatchSymbol.
    mSymbols->Add(sym);
    return sym;
}

void UIFont::AddSymbol(System::String* sequence, System::String* spriteName)
{
    BMSymbol* sym = GetSymbol(sequence, true);
    sym->spriteName = spriteName;
    sym->MarkAsChanged();
    MarkAsChanged();
}

void UIFont::RemoveSymbol(System::String* sequence)
{
    if (BMSymbol* sym = GetSymbol(sequence, false))
        get_symbols()->Remove(sym);
    MarkAsChanged();
}

void UIFont::RenameSymbol(System::String* sequence, System::String* newName)
{
    if (BMSymbol* sym = GetSymbol(sequence, false))
        sym->sequence = newName;
    MarkAsChanged();
}

bool UIFont::UsesSprite(System::String* s)
{
    // Without this, a null name would equal an unset sprite name and count as used.
    if (IsEmpty(s))
        return false;
    if (System::String::op_Equality(s, get_spriteName()))
        return true;
    SymbolList* symbols = get_symbols();
    for (int32_t i = 0, n = symbols->get_Count(); i < n; ++i)
        if (System::String::op_Equality(s, (*symbols)[i]->spriteName))
            return true;
    return false;
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIFont, OrrinEngine::ScriptBehaviour, "", "UIFont", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(mMat, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mUVRect, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mFont, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mAtlas, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // A stored link does not pass the checks of set_replacement, which is why Final and References
    // limit their walks.
    SCRIPT_FIELD(mReplacement, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mSymbols, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mDynamicFont, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mDynamicFontSize, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mDynamicFontStyle, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // This and the next two are caches, filled on demand from the stored fields, so they are not
    // stored themselves.
    SCRIPT_FIELD(mSprite, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPMA, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mPacked, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_bmFont);
    SCRIPT_METHOD(set_bmFont);
    SCRIPT_METHOD(get_texWidth);
    SCRIPT_METHOD(get_texHeight);
    SCRIPT_METHOD(get_hasSymbols);
    SCRIPT_METHOD(get_symbols);
    SCRIPT_METHOD(get_atlas);
    SCRIPT_METHOD(set_atlas);
    SCRIPT_METHOD(get_material);
    SCRIPT_METHOD(set_material);
    SCRIPT_METHOD(get_premultipliedAlphaShader);
    SCRIPT_METHOD(get_packedFontShader);
    SCRIPT_METHOD(get_uvRect);
    SCRIPT_METHOD(set_uvRect);
    SCRIPT_METHOD(get_defaultSize);
    SCRIPT_METHOD(set_defaultSize);
    SCRIPT_METHOD(get_isDynamic);
    SCRIPT_METHOD(get_replacement);
    SCRIPT_METHOD(set_replacement);
    SCRIPT_METHOD(get_dynamicFont);
    SCRIPT_METHOD(set_dynamicFont);
    SCRIPT_METHOD(MarkAsChanged);
    SCRIPT_METHOD(MatchSymbol);
    SCRIPT_METHOD(AddSymbol);
    SCRIPT_METHOD(RemoveSymbol);
    SCRIPT_METHOD(UsesSprite);
}

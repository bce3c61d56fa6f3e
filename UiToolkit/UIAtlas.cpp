/*
 * Keeps the named sprites of an atlas and answers lookups by name, passing most requests on to the
 * last atlas of its replacement chain. The sprite list is the stored data, and mSpriteIndices is a
 * map from name to list position that MarkSpriteListAsChanged rebuilds. MarkAsChanged serves the
 * users of the atlas instead: it makes related sprites, fonts and labels take their atlas or font
 * afresh. Lists in the older format are converted by Upgrade when a reader finds the current list
 * empty.
 */
#include "UiToolkit/UIAtlas.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Coroutines/Resources.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Random.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISprite.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace UiToolkit
{

namespace
{
using OrrinEngine::Object;
using SpriteList = System::Collections::Generic::List<UISpriteData*>;

// Folds ASCII letters and leaves other UTF-8 bytes alone, so accented capitals do not match their
// small forms.
std::string Lower(std::string text)
{
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    return text;
}
}

UIAtlas::Sprite::Sprite() : name(ScriptRuntime::Literal<"Orrin Bug">())
{
}

// The containers exist from the start because the methods read their counts without a null check.
// The map begins empty and is filled by the first lookup that finds sprites.
UIAtlas::UIAtlas()
    : mSprites(ScriptRuntime::New<SpriteList>()),
      sprites(ScriptRuntime::New<System::Collections::Generic::List<Sprite*>>()),
      mSpriteIndices(ScriptRuntime::New<System::Collections::Generic::Dictionary<System::String*, int32_t>>())
{
}

UIAtlas* UIAtlas::Final()
{
    // With A replaced by B and B by C, all three answer with C; an atlas without a replacement
    // answers with itself.
    UIAtlas* atlas = this;
    for (int32_t depth = 0; depth < maxReplacementDepth && Exists(atlas->mReplacement); ++depth)
        atlas = atlas->mReplacement;
    // A chain that does not end (a cycle in stored data) counts as broken and the atlas answers for itself, so the
    // last atlas is always its own last and forwarding to it ends.
    return Exists(atlas->mReplacement) ? this : atlas;
}

OrrinEngine::Material* UIAtlas::get_spriteMaterial()
{
    return Final()->material;
}

void UIAtlas::set_spriteMaterial(OrrinEngine::Material* value)
{
    UIAtlas* atlas = Final();
    if (Exists(atlas->material))
    {
        atlas->MarkAsChanged();
        // The cached flag describes the old material's shader, so it is dropped before the second
        // refresh, when users may ask for it again.
        atlas->mPMA = -1;
        atlas->material = value;
        atlas->MarkAsChanged();
        return;
    }
    atlas->mPMA = 0;
    atlas->material = value;
}

bool UIAtlas::get_premultipliedAlpha()
{
    UIAtlas* atlas = Final();
    // Here -1 means not yet known, while 0 and 1 are cached answers. The test is a case-sensitive
    // search in the shader's name, and a missing material or shader counts as no.
    if (atlas->mPMA == -1)
    {
        OrrinEngine::Material* mat = atlas->material;
        OrrinEngine::Shader* shader = Exists(mat) ? mat->get_shader() : nullptr;
        atlas->mPMA = Exists(shader) &&
                              ScriptRuntime::ToUtf8(shader->get_name()).find("Premultiplied") != std::string::npos
                          ? 1
                          : 0;
    }
    return atlas->mPMA == 1;
}

SpriteList* UIAtlas::get_spriteList()
{
    UIAtlas* atlas = Final();
    if (atlas->mSprites->get_Count() == 0)
        atlas->Upgrade();
    // This is the live list, not a copy. Code that renames or reorders its entries has to call
    // MarkSpriteListAsChanged, because GetSprite notices a changed count but not every other edit.
    return atlas->mSprites;
}

void UIAtlas::set_spriteList(SpriteList* value)
{
    UIAtlas* atlas = Final();
    // The list must not be null, as the rebuild reads its count at once. Widgets are not refreshed
    // here; that takes MarkAsChanged.
    atlas->mSprites = value;
    atlas->MarkSpriteListAsChanged();
}

OrrinEngine::Texture* UIAtlas::get_texture()
{
    OrrinEngine::Material* mat = get_spriteMaterial();
    return Exists(mat) ? mat->get_mainTexture() : nullptr;
}

float UIAtlas::get_pixelSize()
{
    return Final()->mPixelSize;
}

void UIAtlas::set_pixelSize(float value)
{
    UIAtlas* atlas = Final();
    // Clamping comes before the comparison, so setting 8 on an atlas already at 4 changes nothing
    // and refreshes nobody.
    const float size = OrrinEngine::Mathf::Clamp(value, 0.25f, 4.0f);
    if (atlas->mPixelSize == size)
        return;
    atlas->mPixelSize = size;
    atlas->MarkAsChanged();
}

void UIAtlas::set_replacement(UIAtlas* value)
{
    // Naming the atlas itself as its replacement means having none.
    UIAtlas* rep = value == this ? nullptr : value;
    if (mReplacement == rep)
        return;
    // When the two atlases would point at each other, the new link wins and the opposite one is
    // cut first. This must come before the chain test below, which would otherwise refuse the
    // pair.
    if (Exists(rep) && rep->mReplacement == this)
        rep->set_replacement(nullptr);
    // A chain that leads back here would never end.
    if (Exists(rep) && rep->References(this))
    {
        OrrinEngine::Debug::LogError(
            ScriptRuntime::Literal<"An atlas can't be replaced by an atlas that leads back to it">(),
            reinterpret_cast<System::Object*>(this));
        return;
    }
    // Users of the old chain are refreshed while the link still stands, since afterwards the old
    // replacement can no longer be reached from here. The call at the end does the same for the
    // new chain.
    if (Exists(mReplacement))
        MarkAsChanged();
    mReplacement = rep;
    // Requests for a material now go to the end of the chain. Removing the replacement later does
    // not bring this material back.
    if (Exists(rep))
        material = nullptr;
    MarkAsChanged();
}

UISpriteData* UIAtlas::GetSprite(System::String* name)
{
    UIAtlas* atlas = Final();
    if (atlas != this)
        return atlas->GetSprite(name);
    if (IsEmpty(name))
        return nullptr;
    if (mSprites->get_Count() == 0)
        Upgrade();
    const int32_t count = mSprites->get_Count();
    if (count == 0)
        return nullptr;
    // Differing counts show that the map is out of date, as after an upgrade or an added sprite. A
    // rename leaves the counts equal and is caught by the scan further down.
    if (mSpriteIndices->get_Count() != count)
        MarkSpriteListAsChanged();
    int32_t index = 0;
    if (mSpriteIndices->TryGetValue(name, index))
    {
        if (index > -1 && index < count)
            return mSprites->get_Item(index);
        // A position outside the list is stale. After the rebuild a second hit is sure to be in
        // range, because the positions were just taken from this list.
        MarkSpriteListAsChanged();
        return mSpriteIndices->TryGetValue(name, index) ? mSprites->get_Item(index) : nullptr;
    }
    // A name missing from the map may belong to a sprite renamed since the last rebuild. If "a"
    // became "b", the map still holds "a", the scan finds "b", and the rebuild makes the next
    // lookup direct. An unknown name costs a full scan each time.
    for (int32_t i = 0; i < count; ++i)
    {
        UISpriteData* s = mSprites->get_Item(i);
        if (s != nullptr && !IsEmpty(s->name) && System::String::op_Equality(name, s->name))
        {
            MarkSpriteListAsChanged();
            return s;
        }
    }
    return nullptr;
}

System::String* UIAtlas::GetRandomSprite(System::String* startsWith)
{
    // A full sprite name is returned as it is; otherwise the text serves as a prefix and one of
    // the matching names is drawn at random.
    if (GetSprite(startsWith) != nullptr)
        return startsWith;
    SpriteList* list = get_spriteList();
    std::vector<System::String*> names;
    for (int32_t i = 0, imax = list->get_Count(); i < imax; ++i)
    {
        UISpriteData* s = list->get_Item(i);
        if (s != nullptr && s->name != nullptr && s->name->StartsWith(startsWith))
            names.push_back(s->name);
    }
    if (names.empty())
        return nullptr;
    return names[size_t(OrrinEngine::Random::Range(0, int32_t(names.size())))];
}

void UIAtlas::MarkSpriteListAsChanged()
{
    mSpriteIndices->Clear();
    for (int32_t i = 0, imax = mSprites->get_Count(); i < imax; ++i)
    {
        UISpriteData* s = mSprites->get_Item(i);
        // Positions count skipped entries too, so they index the full list. With a repeated name
        // the later entry overwrites the earlier: "a", "b", "a" maps "a" to 2.
        if (s != nullptr && s->name != nullptr)
            mSpriteIndices->set_Item(s->name, i);
    }
}

void UIAtlas::SortAlphabetically()
{
    // This sorts the atlas's own list and does not follow the replacement chain.
    const int32_t count = mSprites->get_Count();
    std::vector<std::pair<std::string, UISpriteData*>> order;
    order.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
    {
        UISpriteData* s = mSprites->get_Item(i);
        order.emplace_back(s != nullptr ? ScriptRuntime::ToUtf8(s->name) : std::string(), s);
    }
    // Names compare by their UTF-8 bytes, so "Zoo" comes before "apple", and null entries come
    // first as empty text. The stable sort keeps entries with equal names in their old order,
    // which matters because the map favours the last of them.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int32_t i = 0; i < count; ++i)
        mSprites->set_Item(i, order[size_t(i)].second);
    // The map holds indices, which the sort has just moved.
    MarkSpriteListAsChanged();
}

BetterList<System::String*>* UIAtlas::GetListOfSprites()
{
    UIAtlas* atlas = Final();
    if (atlas != this)
        return atlas->GetListOfSprites();
    if (mSprites->get_Count() == 0)
        Upgrade();
    BetterList<System::String*>* list = ScriptRuntime::New<BetterList<System::String*>>();
    for (int32_t i = 0, imax = mSprites->get_Count(); i < imax; ++i)
    {
        UISpriteData* s = mSprites->get_Item(i);
        if (s != nullptr && !IsEmpty(s->name))
            list->Add(s->name);
    }
    return list;
}

BetterList<System::String*>* UIAtlas::GetListOfSprites(System::String* match)
{
    UIAtlas* atlas = Final();
    if (atlas != this)
        return atlas->GetListOfSprites(match);
    if (IsEmpty(match))
        return GetListOfSprites();
    if (mSprites->get_Count() == 0)
        Upgrade();
    BetterList<System::String*>* list = ScriptRuntime::New<BetterList<System::String*>>();
    const std::string wanted = ScriptRuntime::ToUtf8(match);
    const int32_t count = mSprites->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        UISpriteData* s = mSprites->get_Item(i);
        // A whole-name match, ignoring case, ends the search with that one name, even if other
        // names contain the text.
        if (s != nullptr && !IsEmpty(s->name) && Lower(ScriptRuntime::ToUtf8(s->name)) == Lower(wanted))
        {
            list->Add(s->name);
            return list;
        }
    }
    std::vector<std::string> keywords;
    for (size_t at = 0; at < wanted.size();)
    {
        // Without a further space the end of the text closes the word. For "red  box" the steps
        // yield "red", then nothing between the two spaces, then "box".
        const size_t end = std::min(wanted.find(' ', at), wanted.size());
        if (end > at)
            keywords.push_back(Lower(wanted.substr(at, end - at)));
        at = end + 1;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        UISpriteData* s = mSprites->get_Item(i);
        if (s == nullptr || IsEmpty(s->name))
            continue;
        const std::string name = Lower(ScriptRuntime::ToUtf8(s->name));
        // Each keyword must occur somewhere in the name, in whatever order: "button blue" finds
        // "BlueButtonLarge". Text made of spaces alone gives no keywords, and then every named
        // sprite matches.
        if (std::all_of(keywords.begin(), keywords.end(),
                        [&name](const std::string& k) { return name.find(k) != std::string::npos; }))
            list->Add(s->name);
    }
    return list;
}

bool UIAtlas::References(UIAtlas* atlas)
{
    if (!Exists(atlas))
        return false;
    UIAtlas* at = this;
    // The walk starts at this atlas, so an atlas references itself. The depth limit ends the walk
    // on a cycle in stored data.
    for (int32_t depth = 0; depth <= maxReplacementDepth && Exists(at); ++depth)
    {
        if (at == atlas)
            return true;
        at = at->mReplacement;
    }
    return false;
}

bool UIAtlas::CheckIfRelated(UIAtlas* a, UIAtlas* b)
{
    if (!Exists(a) || !Exists(b))
        return false;
    // The link may run either way, but sharing a target is not enough: if A and B are both
    // replaced by C, each is related to C and not to the other.
    return a == b || a->References(b) || b->References(a);
}

void UIAtlas::MarkAsChanged()
{
    // Every atlas of the chain leads to its last one, so refreshing what is related to that reaches all users of
    // the chain without walking it link by link.
    if (UIAtlas* last = Final(); last != this)
        last->MarkAsChanged();

    ScriptRuntime::ArrayOf<UISprite*>* list = DORUTools::FindActive<UISprite>();
    for (int32_t i = 0, imax = list != nullptr ? list->get_Length() : 0; i < imax; ++i)
    {
        UISprite* sp = (*list)[i];
        if (CheckIfRelated(this, sp->get_atlas()))
        {
            // The atlas is read before it is cleared, then handed back, so the setter sees a real
            // change both times. It cannot be null here, since a missing atlas is never related.
            UIAtlas* atlas = sp->get_atlas();
            sp->set_atlas(nullptr);
            sp->set_atlas(atlas);
        }
    }
    // Fonts count even while inactive or only loaded as assets: a label may take one up later.
    auto* fonts = reinterpret_cast<ScriptRuntime::ArrayOf<UIFont*>*>(
        OrrinEngine::Resources::FindObjectsOfTypeAll(ScriptRuntime::TypeObjectOf<UIFont>()));
    for (int32_t i = 0, imax = fonts != nullptr ? fonts->get_Length() : 0; i < imax; ++i)
    {
        UIFont* font = (*fonts)[i];
        if (CheckIfRelated(this, font->get_atlas()))
        {
            UIAtlas* atlas = font->get_atlas();
            font->set_atlas(nullptr);
            font->set_atlas(atlas);
        }
    }
    // Labels come after the fonts because the test reads the font's atlas, which the loop above
    // has cleared for a moment and restored.
    ScriptRuntime::ArrayOf<UILabel*>* labels = DORUTools::FindActive<UILabel>();
    for (int32_t i = 0, imax = labels != nullptr ? labels->get_Length() : 0; i < imax; ++i)
    {
        UILabel* label = (*labels)[i];
        UIFont* font = label->get_bitmapFont();
        if (font != nullptr && CheckIfRelated(this, font->get_atlas()))
        {
            label->set_bitmapFont(nullptr);
            label->set_bitmapFont(font);
        }
    }
}

bool UIAtlas::Upgrade()
{
    UIAtlas* atlas = Final();
    if (atlas != this)
        return atlas->Upgrade();
    // Conversion happens once, into an empty list, and waits for a material, whose texture gives
    // the pixel size. Returning false leaves the old entries in place for a later try.
    if (mSprites->get_Count() != 0 || sprites->get_Count() == 0 || !Exists(material))
        return false;
    OrrinEngine::Texture* tex = material->get_mainTexture();
    // A material without a texture is treated as having one of 512 by 512, which affects entries
    // stored as texture coordinates.
    const int32_t width = Exists(tex) ? tex->get_width() : 512;
    const int32_t height = Exists(tex) ? tex->get_height() : 512;
    using OrrinEngine::Mathf;
    for (int32_t i = 0, imax = sprites->get_Count(); i < imax; ++i)
    {
        Sprite* old = sprites->get_Item(i);
        OrrinEngine::Rect outer = old->outer;
        OrrinEngine::Rect inner = old->inner;
        if (mCoordinates == Coordinates::TexCoords)
        {
            outer = DORUMath::ConvertToPixels(outer, width, height, true);
            inner = DORUMath::ConvertToPixels(inner, width, height, true);
        }
        ScriptRuntime::Ref<UISpriteData> sd = ScriptRuntime::New<UISpriteData>();
        sd->name = old->name;
        sd->x = Mathf::RoundToInt(outer.get_xMin());
        sd->y = Mathf::RoundToInt(outer.get_yMin());
        sd->width = Mathf::RoundToInt(outer.get_width());
        sd->height = Mathf::RoundToInt(outer.get_height());
        // Old padding is a fraction of the outer rectangle: 0.1 of a width of 64 is 6.4 and
        // becomes 6 pixels.
        sd->paddingLeft = Mathf::RoundToInt(old->paddingLeft * outer.get_width());
        sd->paddingRight = Mathf::RoundToInt(old->paddingRight * outer.get_width());
        sd->paddingBottom = Mathf::RoundToInt(old->paddingBottom * outer.get_height());
        sd->paddingTop = Mathf::RoundToInt(old->paddingTop * outer.get_height());
        // Borders are the gaps between the two rectangles, both in pixels by now. An outer span of
        // 10 to 74 around an inner span of 18 to 70 gives 8 on the left and 4 on the right.
        sd->borderLeft = Mathf::RoundToInt(inner.get_xMin() - outer.get_xMin());
        sd->borderRight = Mathf::RoundToInt(outer.get_xMax() - inner.get_xMax());
        // Pixel rows count downwards, so the bottom border comes from the yMax edges and the top
        // border from the yMin edges.
        sd->borderBottom = Mathf::RoundToInt(outer.get_yMax() - inner.get_yMax());
        sd->borderTop = Mathf::RoundToInt(inner.get_yMin() - outer.get_yMin());
        mSprites->Add(sd.Get());
    }
    // With the old list empty, a later call finds nothing to convert. The name map is left for
    // GetSprite to rebuild when it sees the counts differ.
    sprites->Clear();
    return true;
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, Coordinates, "", "Coordinates", UiToolkit::GetScriptImage, GRUM_ENUM_Coordinates)

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::UIAtlas::Sprite, System::Object, "", "Sprite", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    // The older entry type stays registered because the atlas still stores a list of it, which
    // Upgrade reads.
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(outer);
    SCRIPT_FIELD(inner);
    SCRIPT_FIELD(rotated);
    SCRIPT_FIELD(paddingLeft);
    SCRIPT_FIELD(paddingRight);
    SCRIPT_FIELD(paddingTop);
    SCRIPT_FIELD(paddingBottom);
    SCRIPT_METHOD(get_hasPadding);
}

SCRIPT_DEFINE_CLASS(UiToolkit::UIAtlas, OrrinEngine::ScriptBehaviour, "", "UIAtlas", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIAtlas;
    // The attribute has these private fields saved with the atlas.
    SCRIPT_FIELD(material, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mSprites, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mPixelSize, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mReplacement, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mCoordinates, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(sprites, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // Both fields are caches derived from the material and the sprite list, so they are not saved.
    SCRIPT_FIELD(mPMA, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSpriteIndices, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(get_spriteMaterial);
    SCRIPT_METHOD(set_spriteMaterial);
    SCRIPT_METHOD(get_premultipliedAlpha);
    SCRIPT_METHOD(get_spriteList);
    SCRIPT_METHOD(set_spriteList);
    SCRIPT_METHOD(get_texture);
    SCRIPT_METHOD(get_pixelSize);
    SCRIPT_METHOD(set_pixelSize);
    SCRIPT_METHOD(get_replacement);
    SCRIPT_METHOD(set_replacement);
    SCRIPT_METHOD(GetSprite);
    SCRIPT_METHOD(GetRandomSprite);
    SCRIPT_METHOD(MarkSpriteListAsChanged);
    SCRIPT_METHOD(SortAlphabetically);
    // The method has two overloads, so a cast to the exact signature picks the one to register.
    builder.Method<static_cast<UiToolkit::BetterList<System::String*>* (Self::*)()>(&Self::GetListOfSprites)>(
        "GetListOfSprites");
    builder.Method<static_cast<UiToolkit::BetterList<System::String*>* (Self::*)(System::String*)>(
        &Self::GetListOfSprites)>("GetListOfSprites");
    SCRIPT_METHOD(References);
    SCRIPT_METHOD(CheckIfRelated);
    SCRIPT_METHOD(MarkAsChanged);
}

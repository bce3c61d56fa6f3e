#pragma once

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Rect.h"
#include "UiToolkit/BetterList.h"
#include "UiToolkit/UISpriteData.h"

namespace OrrinEngine
{
class Material;
class Texture;
}

// One texture atlas: the material whose main texture packs the images, and the named sprites cut from it. An
// atlas may stand in for another: with a replacement set, queries go to the end of the replacement chain.
// Atlases stored with the older sprite records are upgraded to the current list on first use.

namespace UiToolkit
{

#define GRUM_ENUM_Coordinates(ENTRY) \
    ENTRY(Pixels, 0) \
    ENTRY(TexCoords, 1)
enum class Coordinates : int32_t
{
    GRUM_ENUM_Coordinates(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(Coordinates);

class UIAtlas : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIAtlas)
public:
    using Coordinates = UiToolkit::Coordinates;

    // The older record: rectangles in `mCoordinates` units, paddings as fractions of the outer size.
    class Sprite : public System::Object
    {
        SCRIPT_CLASS(Sprite)
    public:
        Sprite();
        bool get_hasPadding()
        {
            return paddingLeft != 0.0f || paddingRight != 0.0f || paddingTop != 0.0f || paddingBottom != 0.0f;
        }

        System::String* name = nullptr;
        OrrinEngine::Rect outer = OrrinEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
        OrrinEngine::Rect inner = OrrinEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
        bool rotated = false;
        float paddingLeft = 0.0f;
        float paddingRight = 0.0f;
        float paddingTop = 0.0f;
        float paddingBottom = 0.0f;
    };

    // Links followed at most; a longer chain counts as broken.
    static constexpr int32_t maxReplacementDepth = 32;

    UIAtlas();

    OrrinEngine::Material* get_spriteMaterial();
    void set_spriteMaterial(OrrinEngine::Material* value);
    bool get_premultipliedAlpha();
    System::Collections::Generic::List<UISpriteData*>* get_spriteList();
    void set_spriteList(System::Collections::Generic::List<UISpriteData*>* value);
    OrrinEngine::Texture* get_texture();
    float get_pixelSize();
    void set_pixelSize(float value);
    UIAtlas* get_replacement() { return mReplacement; }
    // Refuses a replacement that would close a cycle longer than two atlases.
    void set_replacement(UIAtlas* value);

    UISpriteData* GetSprite(System::String* name);
    System::String* GetRandomSprite(System::String* startsWith);
    void MarkSpriteListAsChanged();
    // Ordinal order by name; the name map is rebuilt.
    void SortAlphabetically();
    BetterList<System::String*>* GetListOfSprites();
    BetterList<System::String*>* GetListOfSprites(System::String* match);
    bool References(UIAtlas* atlas);
    static bool CheckIfRelated(UIAtlas* a, UIAtlas* b);
    void MarkAsChanged();

    OrrinEngine::Material* material = nullptr;
    System::Collections::Generic::List<UISpriteData*>* mSprites = nullptr;
    float mPixelSize = 1.0f;
    UIAtlas* mReplacement = nullptr;
    Coordinates mCoordinates = Coordinates::Pixels;
    System::Collections::Generic::List<Sprite*>* sprites = nullptr;
    int32_t mPMA = -1;
    System::Collections::Generic::Dictionary<System::String*, int32_t>* mSpriteIndices = nullptr;

private:
    // The last atlas of the replacement chain, this one without a replacement.
    UIAtlas* Final();
    bool Upgrade();
};

}

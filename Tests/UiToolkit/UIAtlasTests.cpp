#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiToolkitDrawTest.h"
#include "UiToolkit/UIAtlas.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UISpriteData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// Atlases: sprite look-up by name, replacement chains, search, and the upgrade of the older sprite records.

namespace UIAtlasTestsLocal
{
using OrrinEngine::Rect;
using UiToolkit::Coordinates;
using UiToolkit::UIAtlas;
using UiToolkit::UISpriteData;

System::String* Str(const char* text)
{
    return System::String::New(text);
}

class UIAtlasTest : public UiToolkitDrawTest
{
protected:
    UIAtlas* Atlas(std::initializer_list<const char*> names)
    {
        UIAtlas* atlas = AddComponentOn<UIAtlas>("Atlas");
        atlas->material = NewMaterial();
        for (const char* name : names)
        {
            UISpriteData* sd = ScriptRuntime::New<UISpriteData>();
            sd->name = Str(name);
            atlas->mSprites->Add(sd);
        }
        return atlas;
    }
    static std::vector<std::string> Names(UiToolkit::BetterList<System::String*>* list)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->size; ++i)
            names.push_back((*list)[i]->ToUtf8());
        return names;
    }
    static std::string Found(UIAtlas* atlas, const char* name)
    {
        UISpriteData* sd = atlas->GetSprite(Str(name));
        return sd == nullptr ? "(none)" : sd->name->ToUtf8() + "@" + std::to_string(sd->x);
    }
};

// An atlas with a replacement answers with the replacement's sprites, material and pixel size; replacing an atlas
// with itself clears the replacement, and a replacement that would lead back is refused or broken off.
TEST_F(UIAtlasTest, ReplacementChains)
{
    UIAtlas* a = Atlas({"a"});
    UIAtlas* b = Atlas({"b"});
    UIAtlas* c = Atlas({"c"});
    b->mPixelSize = 2;
    a->set_replacement(b);
    EXPECT_EQ(a->material, nullptr);
    EXPECT_EQ(Found(a, "b"), "b@0");
    EXPECT_EQ(Found(a, "a"), "(none)");
    EXPECT_EQ(a->get_spriteMaterial(), b->material);
    EXPECT_EQ(a->get_pixelSize(), 2.0f);

    b->set_replacement(a);
    EXPECT_EQ(a->get_replacement(), nullptr);
    EXPECT_EQ(b->get_replacement(), a);
    b->set_replacement(b);
    EXPECT_EQ(b->get_replacement(), nullptr);

    a->set_replacement(b);
    b->set_replacement(c);
    LogCapture log;
    c->set_replacement(a);
    EXPECT_EQ(c->get_replacement(), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Found(a, "c"), "c@0");

    // A cycle in stored data is no chain at all: each atlas answers for itself.
    c->mReplacement = a;
    EXPECT_EQ(Found(a, "a"), "a@0");
    EXPECT_EQ(Found(c, "c"), "c@0");
    EXPECT_EQ(a->get_spriteMaterial(), nullptr);
    EXPECT_EQ(b->get_spriteList()->get_Count(), 1);
    EXPECT_FALSE(UIAtlas::CheckIfRelated(a, nullptr));
    EXPECT_TRUE(UIAtlas::CheckIfRelated(c, b));
    a->MarkAsChanged();
}

// A change to an atlas reaches everything drawn from it: fonts whose glyphs lie in it (inactive ones too) take its
// new material, and the labels of those fonts fill again; a font of another atlas and its label are left alone.
TEST_F(UIAtlasTest, MarkAsChangedRefreshesFontsAndLabels)
{
    UIAtlas* atlas = Atlas({"glyphs"});
    UIAtlas* other = Atlas({"glyphs"});
    auto font = [&](UIAtlas* from, const char* name) {
        auto* f = AddComponentOn<UiToolkit::UIFont>(name);
        f->mAtlas = from;
        f->mMat = from->material;
        return f;
    };
    UiToolkit::UIFont* drawn = font(atlas, "Drawn");
    UiToolkit::UIFont* hidden = font(atlas, "Hidden");
    hidden->get_gameObject()->SetActive(false);
    UiToolkit::UIFont* apart = font(other, "Apart");
    auto label = [&](UiToolkit::UIFont* f) {
        auto* l = AddComponentOn<UiToolkit::UILabel>("Label");
        l->mFont = f;
        l->mChanged = false;
        return l;
    };
    UiToolkit::UILabel* onAtlas = label(drawn);
    UiToolkit::UILabel* onOther = label(apart);

    OrrinEngine::Material* fresh = NewMaterial();
    atlas->set_spriteMaterial(fresh);
    EXPECT_EQ(drawn->mMat, fresh);
    EXPECT_EQ(hidden->mMat, fresh);
    EXPECT_EQ(apart->mMat, other->material);
    EXPECT_EQ(onAtlas->get_bitmapFont(), drawn);
    EXPECT_TRUE(onAtlas->mChanged);
    EXPECT_FALSE(onOther->mChanged);
}

// Names are looked up through the map, which is rebuilt when it is stale; the later of two equal names wins, and
// sorting keeps the map right.
TEST_F(UIAtlasTest, LookUpByName)
{
    UIAtlas* atlas = Atlas({"b", "a", "c"});
    atlas->mSprites->get_Item(2)->x = 1;
    UISpriteData* second = ScriptRuntime::New<UISpriteData>();
    second->name = Str("c");
    second->x = 2;
    atlas->mSprites->Add(second);
    EXPECT_EQ(Found(atlas, ""), "(none)");
    EXPECT_EQ(Found(atlas, "c"), "c@2");
    atlas->SortAlphabetically();
    EXPECT_EQ(atlas->mSprites->get_Item(0)->name->ToUtf8(), "a");
    EXPECT_EQ(Found(atlas, "a"), "a@0");
    EXPECT_EQ(Found(atlas, "b"), "b@0");
    EXPECT_EQ(Found(atlas, "c"), "c@2");
    EXPECT_EQ(Names(atlas->GetListOfSprites()), (std::vector<std::string>{"a", "b", "c", "c"}));
}

// Search: a name equal but for case gives itself alone, otherwise every name holding each word.
TEST_F(UIAtlasTest, SearchAndRandomNames)
{
    UIAtlas* atlas = Atlas({"button", "ButtonBig", "icon1", "icon2"});
    EXPECT_EQ(Names(atlas->GetListOfSprites(Str("Button"))), std::vector<std::string>{"button"});
    EXPECT_EQ(Names(atlas->GetListOfSprites(Str("big but"))), std::vector<std::string>{"ButtonBig"});
    EXPECT_EQ(Names(atlas->GetListOfSprites(Str("  "))).size(), 4u);
    const std::string random = atlas->GetRandomSprite(Str("icon"))->ToUtf8();
    EXPECT_TRUE(random == "icon1" || random == "icon2") << random;
    EXPECT_EQ(atlas->GetRandomSprite(Str("button"))->ToUtf8(), "button");
    EXPECT_EQ(atlas->GetRandomSprite(Str("zzz")), nullptr);
}

// Pixel size stays within 0.25 to 4; premultiplied alpha comes from the material's shader name.
TEST_F(UIAtlasTest, PixelSizeAndPremultipliedAlpha)
{
    UIAtlas* atlas = Atlas({});
    atlas->set_pixelSize(0.1f);
    EXPECT_EQ(atlas->get_pixelSize(), 0.25f);
    atlas->set_pixelSize(10);
    EXPECT_EQ(atlas->get_pixelSize(), 4.0f);
    EXPECT_FALSE(atlas->get_premultipliedAlpha());
    atlas->set_spriteMaterial(NewMaterial("Unlit/Premultiplied Colored"));
    EXPECT_TRUE(atlas->get_premultipliedAlpha());
    UIAtlas* bare = AddComponentOn<UIAtlas>("Bare");
    bare->set_spriteMaterial(NewMaterial("Unlit/Premultiplied Colored"));
    EXPECT_FALSE(bare->get_premultipliedAlpha());
}

// The older records become sprites on first use, from pixels or from texture coordinates of the material's
// texture, and only once.
TEST_F(UIAtlasTest, UpgradeOfTheOlderRecords)
{
    const struct
    {
        Coordinates coordinates;
        Rect outer, inner;
        float paddingLeft;
        int x, y, width, height, borderLeft, borderTop, paddingLeftPixels;
    } cases[] = {
        {Coordinates::Pixels, Rect(10, 20, 30, 40), Rect(12, 22, 26, 36), 0.1f, 10, 20, 30, 40, 2, 2, 3},
        {Coordinates::TexCoords, Rect(0, 0, 0.5f, 0.25f), Rect(0, 0, 0.5f, 0.25f), 0, 0, 384, 256, 128, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        UIAtlas* atlas = Atlas({});
        atlas->material->set_mainTexture(NewTexture(512, 512));
        atlas->mCoordinates = c.coordinates;
        UIAtlas::Sprite* old = ScriptRuntime::New<UIAtlas::Sprite>();
        old->name = Str("old");
        old->outer = c.outer;
        old->inner = c.inner;
        old->paddingLeft = c.paddingLeft;
        atlas->sprites->Add(old);
        UISpriteData* sd = atlas->GetSprite(Str("old"));
        ASSERT_NE(sd, nullptr);
        EXPECT_EQ(sd->x, c.x);
        EXPECT_EQ(sd->y, c.y);
        EXPECT_EQ(sd->width, c.width);
        EXPECT_EQ(sd->height, c.height);
        EXPECT_EQ(sd->borderLeft, c.borderLeft);
        EXPECT_EQ(sd->borderRight, c.borderLeft);
        EXPECT_EQ(sd->borderTop, c.borderTop);
        EXPECT_EQ(sd->borderBottom, c.borderTop);
        EXPECT_EQ(sd->paddingLeft, c.paddingLeftPixels);
        EXPECT_EQ(atlas->sprites->get_Count(), 0);
        EXPECT_EQ(atlas->get_spriteList()->get_Count(), 1);
    }
}

}

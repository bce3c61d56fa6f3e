#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Platform/ScriptRuntime/Corlib/String.h"

#include <string>

// The naming rules the track objects and the builder share: a wrong answer here loads the wrong prefab or
// mirrors an object onto a name that does not exist.

namespace
{
using Game::TrackSystemHelper;
using TrackSystemHelperTest = GameSceneTest;

System::String* HelperPath(const char* text)
{
    return System::String::New(text);
}

std::string HelperMirrored(const char* path)
{
    System::String* result = nullptr;
    EXPECT_TRUE(TrackSystemHelper::TryMirrorAssetPath(HelperPath(path), result)) << path;
    return ScriptRuntime::ToUtf8(result);
}
}

// Every variation of a model shares one collision prefab; a path without the model suffix keeps its characters.
TEST_F(TrackSystemHelperTest, CollisionPathDropsSuffixAndVariation)
{
    const struct
    {
        const char* model;
        const char* collision;
    } cases[] = {
        {"Obstacles/Wall.2.model.prefab", "Obstacles/Wall.collision.prefab"},
        {"Obstacles/Wall.model.prefab", "Obstacles/Wall.collision.prefab"},
        {"Obstacles/Wall", "Obstacles/Wall.collision.prefab"},
        {"Obstacles/Wall.7", "Obstacles/Wall.collision.prefab"},
        {"Obstacles/Wall2.model.prefab", "Obstacles/Wall2.collision.prefab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptRuntime::ToUtf8(TrackSystemHelper::ConvertModelToCollisionPath(HelperPath(c.model))), c.collision)
            << c.model;
    EXPECT_EQ(TrackSystemHelper::ConvertModelToCollisionPath(nullptr), nullptr);
}

// Only whole words swap, case-sensitively, the longest match first; mirroring twice gives the path back.
TEST_F(TrackSystemHelperTest, MirrorSwapsWholeLeftAndRightWords)
{
    const struct
    {
        const char* path;
        const char* mirrored;
    } cases[] = {
        {"Knocker Left", "Knocker Right"},
        {"LEFT_Rail", "RIGHT_Rail"},
        {"Leftover", "Leftover"},
        {"R", "L"},
        {"Wall_L01", "Wall_R01"},
        {"Lamp", "Lamp"},
        {"left/Right.model.prefab", "right/Left.model.prefab"},
        {"Left", "Right"},
        {"Lefty Left", "Lefty Right"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(HelperMirrored(c.path), c.mirrored) << c.path;
        EXPECT_EQ(HelperMirrored(c.mirrored), c.path) << c.mirrored;
    }

    System::String* empty = System::String::GetEmpty();
    System::String* result = HelperPath("unchanged");
    EXPECT_FALSE(TrackSystemHelper::TryMirrorAssetPath(empty, result));
    EXPECT_EQ(result, empty);
    EXPECT_FALSE(TrackSystemHelper::TryMirrorAssetPath(nullptr, result));
    EXPECT_EQ(result, nullptr);
}

// A variation is a single digit between dots; short and null paths have none.
TEST_F(TrackSystemHelperTest, PathVariations)
{
    const struct
    {
        const char* path;
        int pos;
        int variation;
        int modelVariation;
    } cases[] = {
        {"Rock.3.model.prefab", 5, 3, -1},
        {"Rock.model.prefab", -1, -1, -1},
        {"Rock.3.prefab", 5, 3, 3},
        {"a.1.", 2, 1, -1},
        {".1.", -1, -1, -1},
        {"Rock.12.prefab", -1, -1, -1},
        {"", -1, -1, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TrackSystemHelper::GetAssetPathVariationPos(HelperPath(c.path)), c.pos) << c.path;
        EXPECT_EQ(TrackSystemHelper::GetAssetPathVariation(HelperPath(c.path)), c.variation) << c.path;
        EXPECT_EQ(TrackSystemHelper::GetModelPathVariation(HelperPath(c.path)), c.modelVariation) << c.path;
    }
    EXPECT_EQ(TrackSystemHelper::GetAssetPathVariationPos(nullptr), -1);
    EXPECT_EQ(TrackSystemHelper::GetModelPathVariation(nullptr), -1);

    System::String* result = nullptr;
    EXPECT_TRUE(TrackSystemHelper::SetAssetPathVariation(HelperPath("Rock.3.model.prefab"), 7, result));
    EXPECT_EQ(ScriptRuntime::ToUtf8(result), "Rock.7.model.prefab");
    System::String* bare = HelperPath("Rock.model.prefab");
    EXPECT_FALSE(TrackSystemHelper::SetAssetPathVariation(bare, 7, result));
    EXPECT_EQ(result, bare);
}

// Only the first four theme types have names; "Boss" is not among them.
TEST_F(TrackSystemHelperTest, ThemeNamesConvertToTheFirstFourTypes)
{
    Game::TrackThemeType type = Game::TrackThemeType::Boss;
    EXPECT_TRUE(Game::TrackTheme::ConvertToEnum(HelperPath("Pipe"), type));
    EXPECT_EQ(type, Game::TrackThemeType::Pipe);
    EXPECT_TRUE(Game::TrackTheme::ConvertToEnum(HelperPath("Forest"), type));
    EXPECT_EQ(type, Game::TrackThemeType::Forest);
    EXPECT_FALSE(Game::TrackTheme::ConvertToEnum(HelperPath("Boss"), type));
    EXPECT_FALSE(Game::TrackTheme::ConvertToEnum(HelperPath("forest"), type));
    EXPECT_FALSE(Game::TrackTheme::ConvertToEnum(nullptr, type));
}

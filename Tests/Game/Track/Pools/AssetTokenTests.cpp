#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Deform/DeformToSpline.h"
#include "Game/Track/Pools/AssetToken.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

namespace
{
using AssetTokenTest = GameSceneTest;

Game::AssetToken* NewAssetToken(OrrinEngine::Object* asset)
{
    return ScriptRuntime::New<Game::AssetToken>(static_cast<Game::IAssetPool*>(nullptr), asset, 7);
}
}

// The token finds the game object of a game object or of a component asset; the component is asked of that
// object on every call, so one added later is found and one the object lacks is null.
TEST_F(AssetTokenTest, CachedComponentIsAskedOfTheAssetsGameObject)
{
    OrrinEngine::Transform* transform = AddChild("Pooled Coin", nullptr);
    OrrinEngine::GameObject* gameObject = transform->get_gameObject().Get();
    for (OrrinEngine::Object* asset : {static_cast<OrrinEngine::Object*>(gameObject),
                                       static_cast<OrrinEngine::Object*>(transform)})
    {
        Game::AssetToken* token = NewAssetToken(asset);
        EXPECT_EQ(token->asset, asset);
        EXPECT_EQ(token->assetGameObject, gameObject);
        EXPECT_EQ(token->instance, 7);
        EXPECT_EQ(token->GetCachedComponent<OrrinEngine::Transform>(), transform);
        EXPECT_EQ(token->GetCachedComponent<Game::DeformToSpline>(), nullptr);
    }
    Game::AssetToken* token = NewAssetToken(gameObject);
    auto* added = gameObject->AddComponent<Game::DeformToSpline>().Get();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(token->GetCachedComponent<Game::DeformToSpline>(), added);
}

// Without a game object, or once it is destroyed, there is no component to give.
TEST_F(AssetTokenTest, CachedComponentWithoutAGameObjectIsNull)
{
    OrrinEngine::Transform* transform = AddChild("Pooled Gone", nullptr);
    Game::AssetToken* withoutObject =
        ScriptRuntime::New<Game::AssetToken>(static_cast<Game::IAssetPool*>(nullptr), 0, transform,
                                             static_cast<OrrinEngine::GameObject*>(nullptr));
    EXPECT_EQ(withoutObject->GetCachedComponent<OrrinEngine::Transform>(), nullptr);
    Game::AssetToken* empty = NewAssetToken(nullptr);
    EXPECT_EQ(empty->assetGameObject, nullptr);
    EXPECT_EQ(empty->GetCachedComponent<OrrinEngine::Transform>(), nullptr);

    Game::AssetToken* destroyed = NewAssetToken(transform);
    OrrinEngine::Object::DestroyImmediate(transform->get_gameObject().Get());
    EXPECT_EQ(destroyed->GetCachedComponent<OrrinEngine::Transform>(), nullptr);
}

// The asset converts strictly: null stays null, the asset's own class and its bases convert, another class is
// the runtime's cast error.
TEST_F(AssetTokenTest, GetAssetConvertsStrictly)
{
    OrrinEngine::Transform* transform = AddChild("Pooled View", nullptr);
    Game::AssetToken* token = NewAssetToken(transform);
    EXPECT_EQ(token->GetAsset<OrrinEngine::Transform>(), transform);
    EXPECT_EQ(token->GetAsset<OrrinEngine::Component>(), transform);
    EXPECT_EQ(RaisedClass([&] { token->GetAsset<OrrinEngine::GameObject>(); }), "System.InvalidCastException");
    EXPECT_EQ(NewAssetToken(nullptr)->GetAsset<OrrinEngine::GameObject>(), nullptr);
}

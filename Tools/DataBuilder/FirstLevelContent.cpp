#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Tools/DataBuilder/DataBuild.h"
#include "Tools/DataBuilder/DataContent.h"

using Orrin::GameObject;

namespace
{
// A game object with a transform at a local position, under the parent when given; the game object and
// every component go into the file.
GameObject* AddGameObject(DataBuild& build, const char* file, const char* name, GameObject* parent,
                          const Vector3f& localPosition)
{
    GameObject* gameObject = CreateGameObjectWithTransform(name, true);
    build.Own(gameObject);
    Transform* transform = gameObject->GetTransformComponent();
    if (parent != nullptr)
        transform->SetParent(parent->GetTransformComponent(), Transform::kLocalPositionStays);
    transform->SetLocalPosition(localPosition);
    build.Add(file, *gameObject);
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        build.Add(file, *gameObject->GetComponentAtIndex(i));
    return gameObject;
}

// The run's scene skeleton: a world root with the track and the hero below it.
void AddSceneHierarchy(DataBuild& build)
{
    GameObject* world = AddGameObject(build, kMainDataFile, "World", nullptr, Vector3f(0.0f, 0.0f, 0.0f));
    GameObject* track = AddGameObject(build, kMainDataFile, "Track", world, Vector3f(0.0f, 0.0f, 0.0f));
    AddGameObject(build, kMainDataFile, "Track Piece 0", track, Vector3f(0.0f, 0.0f, 0.0f));
    AddGameObject(build, kMainDataFile, "Track Piece 1", track, Vector3f(0.0f, 0.0f, 30.0f));
    AddGameObject(build, kMainDataFile, "Hero", world, Vector3f(0.0f, 0.0f, 2.0f));
}

// Later content puts the level's shared assets here; the file exists from the start.
void AddSharedAssets(DataBuild& build)
{
    build.GetFile(kFirstSharedAssetsFile);
}
} // namespace

void AddFirstLevel(DataBuild& build)
{
    AddSceneHierarchy(build);
    AddSharedAssets(build);
}

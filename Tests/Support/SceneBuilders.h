#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/QuaternionMath.h"

// Scenes that tests and benchmarks build alike; no test framework inside.

// A level of game objects with transforms: object i hangs under object (i - 1) / fanOut, so the hierarchy is
// a wide tree. Answers the root.
inline Orrin::GameObject* MakeLevelHierarchy(int count, int fanOut)
{
    std::vector<Orrin::GameObject*> objects;
    objects.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        Orrin::GameObject* gameObject = CreateGameObjectWithTransform(("object" + std::to_string(i)).c_str());
        gameObject->GetTransformComponent()->SetLocalPosition(Vector3f(float(i), 0.0f, 0.0f));
        if (i > 0)
            gameObject->GetTransformComponent()->SetParent(objects[size_t((i - 1) / fanOut)]->GetTransformComponent(),
                                                           Transform::kLocalPositionStays);
        objects.push_back(gameObject);
    }
    return objects.empty() ? nullptr : objects.front();
}

// A chain of active game objects of the given depth, each the child of the one before, every level moved,
// turned and scaled a little. Answers the transforms from the root down.
inline std::vector<Transform*> MakeTransformChain(int depth)
{
    std::vector<Transform*> chain;
    for (int i = 0; i < depth; ++i)
    {
        Orrin::GameObject* gameObject = CreateGameObjectWithTransform("level", false);
        Transform& t = *gameObject->GetTransformComponent();
        if (!chain.empty())
            t.SetParent(chain.back(), Transform::kLocalPositionStays);
        gameObject->Activate();
        t.SetLocalPosition(Vector3f(1.0f, 0.5f * i, -0.25f));
        t.SetLocalRotation(AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 0.1f * (i + 1)));
        t.SetLocalScale(i % 3 == 0 ? Vector3f(1.01f, 1.01f, 1.01f) : Vector3f::one);
        chain.push_back(&t);
    }
    return chain;
}

#pragma once

#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/Behaviours/SceneFrameTest.h"
#include "UiToolkit/UiToolkitImage.h"

// Toolkit components on the frame-stepped scene, with the toolkit's assembly.
class UiToolkitSceneTest : public SceneFrameTest
{
protected:
    void SetUp() override { SetUpScene({UiToolkit::GetScriptImage()}); }

    // A new active object under the parent (the scene root for null) carrying a new component T.
    template <class T>
    T* AddComponentOn(const char* name, OrrinEngine::Transform* parent = nullptr)
    {
        return AddChild(name, parent)->get_gameObject()->template AddComponent<T>().Get();
    }
};

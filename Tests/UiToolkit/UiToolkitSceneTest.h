#pragma once

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/ScriptApi/Behaviours/SceneFrameTest.h"
#include "UiToolkit/UIWidget.h"
#include "UiToolkit/UiToolkitImage.h"

#include <ostream>
#include <vector>

namespace OrrinEngine
{
inline void PrintTo(Vector3 v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}

// Toolkit components on the frame-stepped scene, with the toolkit's assembly.
class UiToolkitSceneTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        if (m_TestImage != nullptr)
            SetUpScene({UiToolkit::GetScriptImage(), m_TestImage});
        else
            SetUpScene({UiToolkit::GetScriptImage()});
    }
    void TearDown() override
    {
        DestroyMadeRoots();
        SceneFrameTest::TearDown();
    }
    // A widget that found no panel had one made with a root and camera of their own (UIPanel::Find); they are
    // not the fixture's objects, and a camera left behind would take the next test's input.
    static void DestroyMadeRoots()
    {
        for (const char* name : {"UI Root", "UI Root (3D)"})
            while (ScriptRuntime::Ref<OrrinEngine::GameObject> go = OrrinEngine::GameObject::Find(System::String::New(name)))
                OrrinEngine::Object::DestroyImmediate(go.Get());
    }

    // The image of a test's own script classes, set before SetUp.
    ScriptRuntime::Image* m_TestImage = nullptr;

    // A new active object under the parent (the scene root for null) carrying a new component T.
    template <class T>
    T* AddComponentOn(const char* name, OrrinEngine::Transform* parent = nullptr)
    {
        return AddChild(name, parent)->get_gameObject()->template AddComponent<T>().Get();
    }

    static std::vector<OrrinEngine::Vector3> LocalPositions(const std::vector<OrrinEngine::Transform*>& transforms)
    {
        std::vector<OrrinEngine::Vector3> positions;
        for (OrrinEngine::Transform* t : transforms)
            positions.push_back(t->get_localPosition());
        return positions;
    }

    // A plain widget of the given size and pivot on a new object at the local position.
    UiToolkit::UIWidget* AddWidget(const char* name, OrrinEngine::Transform* parent, int width, int height,
                                   UiToolkit::Pivot pivot = UiToolkit::Pivot::Center,
                                   OrrinEngine::Vector3 position = OrrinEngine::Vector3())
    {
        UiToolkit::UIWidget* w = AddComponentOn<UiToolkit::UIWidget>(name, parent);
        w->mWidth = width;
        w->mHeight = height;
        w->mPivot = pivot;
        w->get_transform()->set_localPosition(position);
        return w;
    }
};

/*
 * Builds small canvas scenes for the UI tests and takes them apart again. The fixture holds one
 * world per test: its constructor sets up the engine classes and managers before an object exists,
 * the Make functions then create game objects and record their instance ids, and Clear uses those
 * ids for the teardown. Components are not recorded, since they go with their game object.
 * Managers are destroyed only after the objects, so the objects can still reach them while being
 * destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Fonts/TextLayout.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

// Game objects with rect transforms, canvases, canvas renderers and groups, with the classes' message handlers
// in the table and the canvas manager made. Clear destroys what was made and the manager.
class CanvasWorld
{
public:
    CanvasWorld()
    {
        EnsureEngineClassesRegistered();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        UI::RectTransform::InitializeClass();
        UI::CanvasRenderer::InitializeClass();
        UI::CanvasGroup::InitializeClass();
        UI::Canvas::InitializeClass();
        ResolveClassMessageHandlers();
    }
    void Clear()
    {
        LogCapture quiet;
        // Newest first, so a child made after its parent goes before it. An id that no longer
        // resolves, such as that of an object the test destroyed itself, is skipped.
        std::reverse(m_Objects.begin(), m_Objects.end());
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediately(object);
        m_Objects.clear();
        UI::Canvas::CleanupClass();
        DestroyBehaviourManagers();
        Orrin::GameObject::CleanupClass();
    }

    // A game object with a rect transform under the parent (none: a root).
    UI::RectTransform* MakeRect(const char* name, Transform* parent = nullptr, bool active = true)
    {
        Orrin::GameObject* go = NewGameObjectWithFlagsAndComponents(name, active, 0, {"RectTransform"});
        m_Objects.push_back(go->GetInstanceID());
        auto* rect = static_cast<UI::RectTransform*>(go->GetTransformComponent());
        if (parent != nullptr)
            rect->SetParent(parent, Transform::kLocalPositionStays);
        return rect;
    }
    UI::Canvas* MakeCanvas(const char* name, int mode = UI::kScreenSpaceOverlay, Transform* parent = nullptr)
    {
        // Made inactive so that the canvas is added and given its render mode first; Activate then
        // brings up a canvas that already has the right mode.
        UI::RectTransform* rect = MakeRect(name, parent, false);
        auto* canvas = static_cast<UI::Canvas*>(AddComponentToGameObject(&rect->GetGameObject(), UI::Canvas::kClassID));
        canvas->SetRenderMode(mode);
        rect->GetGameObject().Activate();
        return canvas;
    }
    // The cast is unchecked, so kClassID must be the id of T itself. A null result stays null,
    // which callers can test for.
    template <class T>
    static T* Add(Transform* at)
    {
        return static_cast<T*>(AddComponentToGameObject(&at->GetGameObject(), T::kClassID));
    }
    // A renderer with one quad from (x, y) of the size given, in its own space.
    UI::CanvasRenderer* MakeQuad(const char* name, Transform* parent, float x, float y, float size, int material)
    {
        UI::RectTransform* rect = MakeRect(name, parent);
        UI::CanvasRenderer* renderer = Add<UI::CanvasRenderer>(rect);
        SetQuad(*renderer, x, y, size);
        renderer->SetMaterial(material, 0);
        return renderer;
    }
    static void SetQuad(UI::CanvasRenderer& renderer, float x, float y, float size,
                        ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255))
    {
        UIVertex v[4];
        // Lower left, upper left, upper right, lower right: (1, 2) with size 3 gives (1, 2), (1,
        // 5), (4, 5), (4, 2).
        const float corners[4][2] = {{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}};
        for (int i = 0; i < 4; ++i)
        {
            v[i].position = Vector3f(corners[i][0], corners[i][1], 0);
            v[i].color = color;
        }
        renderer.SetVertices(v, 4);
    }
    // For objects made outside the Make functions, such as a sprite. The pointer must not be null.
    void Keep(Object* object) { m_Objects.push_back(object->GetInstanceID()); }

private:
    std::vector<int> m_Objects;
};

class CanvasTest : public testing::Test
{
protected:
    // The world has no destructor that clears it, so a derived fixture with its own TearDown must
    // still call this one.
    void TearDown() override { world.Clear(); }
    CanvasWorld world;
};

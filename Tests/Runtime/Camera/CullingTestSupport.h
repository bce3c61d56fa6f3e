/*
 * Sets up a small scene for culling tests: a renderer that reports fixed bounds, and a fixture
 * that owns it, a camera and optional lights. A test adds renderers through the fixture, which
 * enters them in the global renderer scene and keeps the returned handle. The callbacks then leave
 * counts on the renderer for the test to read. The scene works with raw pointers, so teardown
 * empties it before the renderers are freed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraCulling.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"

// A drawable with fixed world bounds and layer that records its visibility callbacks.
class TestRenderer : public BaseRenderer
{
public:
    TestRenderer(const AABB& bounds, int layer, RendererType type = kRendererMesh)
        : BaseRenderer(type), m_Bounds(bounds), m_Layer(layer)
    {
        // The local box is centred on zero and the matrix carries the offset, so both agree with
        // the world bounds: centre (0, 0, 10) and extent (1, 1, 1) give a local box from -1 to 1,
        // moved to z 9 to 11.
        m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), bounds.GetExtent());
        m_TransformInfo.worldMatrix.SetTranslate(bounds.GetCenter());
    }

    void Render(int, const VertexChannelMap&) override {}
    // The constructor does not set the world box; it takes the fixed bounds when this runs.
    void UpdateTransformInfo() override { m_TransformInfo.worldAABB = m_Bounds; }
    void BecameVisible() override
    {
        // Counted before the hook runs, so a hook reading the counter on the first call sees 1.
        ++becameVisible;
        if (onBecameVisible)
            onBecameVisible(*this);
    }
    void BecameInvisible() override { ++becameInvisible; }
    void SendWillRenderObject() override
    {
        if (onWillRender)
            onWillRender(*this);
    }
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 0; }
    int GetMaterialID(int) const override { return 0; }
    void SetSceneHandle(int handle) override { sceneHandle = handle; }
    int GetSceneHandle() const override { return sceneHandle; }

    // -1 until a handle is assigned.
    int sceneHandle = -1;
    int becameVisible = 0;
    int becameInvisible = 0;
    // A plain function pointer, so a lambda given here cannot capture; it has to work through the
    // renderer passed in or through static state.
    void (*onBecameVisible)(TestRenderer&) = nullptr;
    // What its "OnWillRenderObject" does.
    void (*onWillRender)(BaseRenderer&) = nullptr;

private:
    AABB m_Bounds;
    int m_Layer;
};

// A camera at the origin looking down +z (fov 60, near 0.3, far 100, 800 x 600) in an otherwise empty scene;
// renderers join the global renderer scene and leave it again at the end.
class CullingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<Orrin::GameObject, Orrin::Component, Transform, Behaviour, Camera, Light>();
        Orrin::GameObject::CreateActiveGameObjectLists();
        CreateBehaviourManagers();
        CreateMessageDispatchTable();
        Camera::InitializeClass();
        Light::InitializeClass();
        RegisterExtraMessageHandlers();
        // Handlers are resolved after the classes and the subclass hook have registered theirs,
        // and before the camera object is made.
        ResolveClassMessageHandlers();
        SetCameraWindowRect(Rectf(0, 0, 800, 600));
        camera = MakeCamera();
    }
    void TearDown() override
    {
        LogCapture quiet;
        RendererScene& scene = GetRendererScene();
        // Removing from the end leaves the indices of the remaining nodes alone, and also takes
        // out nodes a test added itself.
        while (scene.GetNodeCount() > 0)
            scene.RemoveRenderer(scene.GetNodeCount() - 1);
        scene.EndFrameVisibility();
        scene.EndFrameVisibility();
        // Freed only now, after the scene has let go of the nodes and finished its visibility
        // frames.
        m_Renderers.clear();
        // A test must not destroy these objects itself, as their pointers stay in the list and
        // would be destroyed a second time.
        for (Orrin::GameObject* g : m_Made)
            DestroyObjectImmediately(g);
        ClearCameraWindowRect();
        DestroyBehaviourManagers();
        Orrin::GameObject::CleanupClass();
    }
    // Override to add message handlers; SetUp calls it just before they are resolved.
    virtual void RegisterExtraMessageHandlers() {}

    Camera* MakeCamera()
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform("camera", true);
        m_Made.push_back(g);
        Camera* made = static_cast<Camera*>(AddComponentToGameObject(g, Camera::kClassID));
        made->SetFarClipPlane(100.0f);
        return made;
    }
    Light* MakeLight(int type, const Vector3f& position, const Vector3f& euler = Vector3f(0, 0, 0))
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform("light", true);
        m_Made.push_back(g);
        // The transform is placed before the light component is attached.
        g->GetTransformComponent()->SetPosition(position);
        g->GetTransformComponent()->SetLocalEulerAngles(euler);
        Light* light = static_cast<Light*>(AddComponentToGameObject(g, Light::kClassID));
        light->SetType(type);
        return light;
    }
    TestRenderer& AddRenderer(const Vector3f& center, const Vector3f& extent, int layer = 0)
    {
        // The vector holds pointers, so its growth does not move the renderers, and both the
        // returned reference and the scene's pointer stay valid until teardown.
        m_Renderers.push_back(std::make_unique<TestRenderer>(AABB(center, extent), layer));
        TestRenderer& r = *m_Renderers.back();
        r.sceneHandle = GetRendererScene().AddRenderer(&r);
        return r;
    }
    // The object must have a transform, since the pointer is dereferenced unchecked.
    static Transform& TransformOf(Orrin::Component& c) { return *c.GetGameObject().GetTransformComponent(); }
    // The renderers of the visible nodes, in order.
    static std::vector<const BaseRenderer*> Visible(const CullResults& results)
    {
        std::vector<const BaseRenderer*> out;
        for (const VisibleNode& node : results.visibleNodes)
            out.push_back(node.renderer);
        return out;
    }

    Camera* camera = nullptr;
    std::vector<std::unique_ptr<TestRenderer>> m_Renderers;
    std::vector<Orrin::GameObject*> m_Made;
};

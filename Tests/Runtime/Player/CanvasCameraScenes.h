#pragma once

#include <memory>

#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Runtime/RenderLoops/CameraPassTestSupport.h"
#include "Tests/Runtime/UI/CanvasImageSupport.h"

// Canvases a camera draws, on the device of a device test (ShaderImageTest.h): a canvas on a plane before its
// camera and a canvas standing in the world, queued by the canvas hooks as the player's frame queues them and drawn
// by the camera pass among the transparent objects, far to near.
template <typename DeviceTest>
class CanvasCameraScenes : public CanvasImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        GetScreenManager().SetScreenSize(64, 64);
        this->m_World = std::make_unique<CanvasWorld>();
        StartCameraPass();
        this->device->SetWorldMatrix(Matrix4x4f::identity);
    }
    void TearDown() override
    {
        if (this->m_World != nullptr)
        {
            LogCapture quiet;
            RenderTexture::SetActive(nullptr);
            this->m_World->Clear();
            this->m_World.reset();
            StopCameraPass();
        }
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    // A red and a green square on the camera's canvas 5 units before it, and a blue one on a world canvas at z = 3
    // over them where they meet, over the camera's dark clear ("canvas-camera-world-gles3").
    ImageRGBA8 DrawCameraAndWorldCanvasesScene()
    {
        Orrin::Material* base = this->MakeMaterial(this->MakeShader(ContentSource("BuiltinShaders/UI-Default.shader")));
        Texture2D* white = this->MakeWhiteTexture();

        Orrin::GameObject* eye = CreateGameObjectWithTransform("Camera");
        this->m_World->Keep(eye);
        auto* camera = static_cast<Camera*>(AddComponentToGameObject(eye, Camera::kClassID));
        camera->SetClearFlags(Camera::kSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0.1f, 0.1f, 0.15f, 1));
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(10.0f);

        CanvasWorld& world = *this->m_World;
        auto quad = [&](const char* name, Transform* parent, float x, float y, float size, Orrin::Material* material) {
            return this->Quad(name, parent, x, y, size, material, white);
        };
        using Canvases = CanvasImageTestOn<DeviceTest>;
        // On the plane 5 units before the camera, in pixels of its 64 x 64 screen centred on its axis.
        UI::Canvas* before = world.MakeCanvas("Before The Camera", UI::kScreenSpaceCamera);
        before->SetCamera(camera);
        before->SetPlaneDistance(5);
        quad("Red", Canvases::Of(before), -28, -28, 36, this->Tinted(*base, 1, 0.2f, 0.2f));
        quad("Green", Canvases::Of(before), 4, 4, 24, this->Tinted(*base, 0.2f, 0.9f, 0.2f));
        // Nearer, at z = 3, a hundredth of a unit per canvas unit: over the camera canvas wherever they meet.
        UI::Canvas* standing = world.MakeCanvas("In The World", UI::kWorldSpace);
        auto* rect = static_cast<UI::RectTransform*>(Canvases::Of(standing));
        rect->SetSizeDelta(Vector2f(100, 100));
        rect->SetLocalScale(Vector3f(0.01f, 0.01f, 0.01f));
        rect->SetLocalPosition(Vector3f(0.2f, -0.2f, 3));
        quad("Blue", Canvases::Of(standing), -30, -30, 60, this->Tinted(*base, 0.2f, 0.3f, 1));

        UI::CanvasManager::UpdateCanvasRectTransforms();
        this->device->BeginFrame();
        UI::CanvasManager::PlaceCameraCanvases();
        UI::CanvasManager::RenderWorldCanvases();
        UI::CanvasManager::RenderCameraCanvases();
        RenderAllCameras();
        this->device->EndFrame();
        RenderTexture::SetActive(nullptr);
        return this->ReadBack();
    }
};

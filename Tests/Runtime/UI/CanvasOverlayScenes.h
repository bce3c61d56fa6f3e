#pragma once

#include <memory>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Runtime/UI/CanvasImageSupport.h"

// Overlay canvases drawn by the canvas hook on the device of a device test (ShaderImageTest.h), whose screen has a
// stencil buffer: coloured quads that overlap, a mask whose child is clipped to it through the stencil buffer, and
// a nested canvas drawn in its place.
template <typename DeviceTest>
class CanvasOverlayScenes : public CanvasImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        GetScreenManager().SetScreenSize(64, 64);
        SetCameraWindowRect(Rectf(0, 0, 64, 64));
        this->m_World = std::make_unique<CanvasWorld>();
    }
    void TearDown() override
    {
        if (this->m_World)
        {
            this->m_World->Clear();
            this->m_World.reset();
            ClearCameraWindowRect();
        }
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    // Red and green quads overlapping, a blue mask with a yellow child clipped to it, a magenta quad on a nested
    // canvas and a last small red quad over a dark clear ("canvas-overlay-gles3").
    ImageRGBA8 DrawOverlayScene()
    {
        Shader* shader = this->MakeShader(ContentSource("BuiltinShaders/UI-Default.shader"));
        EXPECT_TRUE(shader->IsSupported());
        Orrin::Material* base = this->MakeMaterial(shader);
        Orrin::Material* red = this->Tinted(*base, 1, 0.2f, 0.2f);
        Orrin::Material* green = this->Tinted(*base, 0.2f, 0.9f, 0.2f);
        Orrin::Material* blue = this->Tinted(*base, 0.2f, 0.3f, 1);
        Orrin::Material* clipped = this->Tinted(*base, 1, 0.9f, 0.2f);
        // What the mask's children draw with: stencil reference 1 under the comparison "equal".
        clipped->SetFloat(FastPropertyName("_Stencil"), 1);
        clipped->SetFloat(FastPropertyName("_StencilComp"), 3);
        Orrin::Material* magenta = this->Tinted(*base, 0.9f, 0.2f, 0.9f);

        Texture2D* white = this->MakeWhiteTexture();
        CanvasWorld& world = *this->m_World;
        UI::Canvas* canvas = world.MakeCanvas("Overlay");
        using Canvases = CanvasImageTestOn<DeviceTest>;
        // Element space is centred on the canvas: x and y run from -32 to 32.
        auto quad = [&](const char* name, Transform* parent, float x, float y, float size, Orrin::Material* material) {
            return this->Quad(name, parent, x, y, size, material, white);
        };
        quad("Red", Canvases::Of(canvas), -30, -30, 28, red);
        quad("Green", Canvases::Of(canvas), -16, -16, 20, green);
        UI::CanvasRenderer* mask = quad("Mask", Canvases::Of(canvas), 6, -26, 20, blue);
        mask->SetIsMask(true);
        quad("Clipped", Canvases::Of(mask), 14, -30, 18, clipped);
        UI::Canvas* nested = world.MakeCanvas("Nested", UI::kWorldSpace, Canvases::Of(canvas));
        quad("InNested", Canvases::Of(nested), 8, 8, 20, magenta);
        quad("Last", Canvases::Of(canvas), 20, 20, 10, red);

        UI::CanvasManager::UpdateCanvasRectTransforms();
        this->Clear(0.1f, 0.1f, 0.15f);
        UI::CanvasManager::RenderOverlays();
        return this->ReadBack();
    }
};

#pragma once

#include <memory>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/UI/CanvasTestSupport.h"
#include "Tests/Support/ShaderImageTest.h"

// Canvas pictures on the device of a device test (ShaderImageTest.h): the canvas world, tinted copies of a canvas
// material, and the white texture graphics hand their renderers when they have no texture of their own.
template <typename DeviceTest>
class CanvasImageTestOn : public ShaderImageTestOn<DeviceTest>
{
protected:
    Orrin::Material* Tinted(Orrin::Material& base, float r, float g, float b)
    {
        Orrin::Material* material = Orrin::Material::CreateMaterialCopy(base, 0);
        this->Own(material);
        material->SetColor(FastPropertyName("_Color"), ColorRGBAf(r, g, b, 1));
        return material;
    }
    Texture2D* MakeWhiteTexture()
    {
        Texture2D* white = CreateObjectFromCode<Texture2D>();
        this->Own(white);
        EXPECT_TRUE(white->InitTexture(2, 2, TextureFormat::RGBA32));
        for (int i = 0; i < 4; ++i)
            white->SetPixel(0, i % 2, i / 2, ColorRGBAf(1, 1, 1, 1));
        white->Apply(false, false);
        return white;
    }
    // A quad as CanvasWorld::MakeQuad makes it, drawn with the material over the texture.
    UI::CanvasRenderer* Quad(const char* name, Transform* parent, float x, float y, float size,
                             Orrin::Material* material, Texture2D* texture)
    {
        UI::CanvasRenderer* renderer = m_World->MakeQuad(name, parent, x, y, size, 0);
        renderer->SetMaterial(material->GetInstanceID(), texture->GetInstanceID());
        return renderer;
    }
    static Transform* Of(Orrin::Component* component) { return component->GetGameObject().GetTransformComponent(); }

    std::unique_ptr<CanvasWorld> m_World;
};

// The same on both GL devices, the OpenGL ES version the test's parameter.
class CanvasImageTest : public CanvasImageTestOn<GLES2DeviceTest>, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }
};

#pragma once

#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Support/ShaderImageTest.h"

// Shaders and materials drawn by the shader system on the device of a device test (ShaderImageTest.h): the
// built-in copy shader and the content's tinted shader, from the sources the data builder reads.
template <typename DeviceTest>
class ShaderMaterialScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        this->device->SetWorldMatrix(Matrix4x4f::identity);
    }

    // Sets the material's pass and draws a quad from x0 to x1 (clip space) with it.
    void DrawQuad(Orrin::Material& material, float x0, float x1)
    {
        const VertexChannelMap* channels = material.SetPass(0);
        ASSERT_NE(channels, nullptr) << material.GetName();
        std::vector<TestVertex> vertices = {{x0, -0.75f, 0, 255, 255, 255, 255, 0, 0},
                                            {x1, -0.75f, 0, 255, 255, 255, 255, 1, 0},
                                            {x1, 0.75f, 0, 255, 255, 255, 255, 1, 1},
                                            {x0, 0.75f, 0, 255, 255, 255, 255, 0, 1}};
        std::vector<uint16_t> indices = {0, 1, 2, 3};
        VBO* mesh = MakeTestMesh(*this->device, vertices, indices);
        mesh->DrawVBO(*channels, 0, 4, kPrimitiveQuads, 0, 4);
        this->device->DeleteVBO(mesh);
    }

    // The built-in copy shader as the data holds it, and a material's colour reaching its program
    // ("gles2-shader-materials"): the checker copied on the left, tinted blue-green on the right, over a dark
    // grey clear.
    ImageRGBA8 DrawBlitAndTintScene()
    {
        Shader* blit = this->MakeShader(ContentSource("BuiltinShaders/Internal-BlitCopy.shader"));
        Shader* tinted = this->MakeShader(ContentSource("Shaders/Unlit-Tinted.shader"));
        EXPECT_TRUE(blit->IsSupported());
        EXPECT_TRUE(tinted->IsSupported());
        Texture2D* checker = this->MakeChecker();
        Orrin::Material* copy = this->MakeMaterial(blit);
        copy->SetTexture(FastPropertyName("_MainTex"), checker);
        Orrin::Material* tint = this->MakeMaterial(tinted);
        tint->SetTexture(FastPropertyName("_MainTex"), checker);
        tint->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.0f, 0.5f, 1.0f, 1.0f));

        this->Clear(0.25f, 0.25f, 0.25f);
        DrawQuad(*copy, -0.9f, -0.1f);
        DrawQuad(*tint, 0.1f, 0.9f);
        return this->ReadBack();
    }
};

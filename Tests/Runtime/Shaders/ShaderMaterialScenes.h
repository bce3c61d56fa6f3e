#pragma once

#include <string>
#include <vector>

#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Support/ShaderImageTest.h"

// A material whose texture property names a default and has no texture set samples that default.
inline std::string ShaderMaterialDefaultTextureShader(const std::string& name)
{
    return "Shader \"Test/Default " + name + "\" { Properties { _MainTex (\"Texture\", 2D) = \"" + name +
           "\" {} }\nSubShader { Pass { ZTest Always Cull Off ZWrite Off\n"
           "  Program \"vp\" { SubProgram \"gles \" { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 \"!!GLES\n"
           "#ifdef VERTEX\nattribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
           "uniform mat4 glstate_matrix_mvp;\nvarying vec2 uv;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }\n#endif\n"
           "#ifdef FRAGMENT\nprecision mediump float;\nuniform sampler2D _MainTex;\nvarying vec2 uv;\n"
           "void main() { gl_FragColor = texture2D(_MainTex, uv); }\n#endif\n\"\n"
           "    Matrix 0 [glstate_matrix_mvp] SetTexture 0 [_MainTex] 2D } }\n"
           "  Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } }\nFallback Off }";
}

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

    // Every default a texture property can name samples its own built-in texture (untextured materials used to
    // sample the grey fallback whatever they named, so a "white" material drew at half brightness); no name at
    // all samples the fallback of the dimension. The texel drawn at the centre is exactly the default's.
    void ExpectTextureDefaultsSampled()
    {
        InitBuiltinTextures();
        struct DefaultTexel
        {
            const char* name;
            uint8_t rgba[4];
        };
        const DefaultTexel kDefaults[] = {
            {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 0}},       {"gray", {127, 127, 127, 127}},
            {"grey", {127, 127, 127, 127}},  {"bump", {127, 127, 255, 127}}, {"red", {255, 0, 0, 0}},
            {"", {128, 128, 128, 128}},
        };
        for (const DefaultTexel& expected : kDefaults)
        {
            SCOPED_TRACE(std::string("\"") + expected.name + "\"");
            Shader* shader = this->MakeShader(ShaderMaterialDefaultTextureShader(expected.name));
            if (!shader->IsSupported())
            {
                ADD_FAILURE() << "the shader is not supported";
                continue;
            }
            this->Clear(0.25f, 0.5f, 0.75f);
            DrawQuad(*this->MakeMaterial(shader), -0.9f, 0.9f);
            const ImageRGBA8 picture = this->ReadBack();
            const uint8_t* centre = picture.RowFromTop(picture.height / 2) + picture.width / 2 * 4;
            EXPECT_EQ(std::vector<int>(centre, centre + 4), std::vector<int>(expected.rgba, expected.rgba + 4));
        }
        ResetBuiltinTextures();
    }
};

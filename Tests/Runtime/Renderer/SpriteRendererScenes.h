#pragma once

#include <string>
#include <vector>

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/QuaternionMath.h"
#include "Runtime/Renderer/SpriteRenderer.h"
#include "Tests/Runtime/Renderer/RendererTestSupport.h"
#include "Tests/Support/ShaderImageTest.h"

// Sprites drawn by their sprite renderers with the built-in sprite material's shader (from the source the data
// builder reads), on the device of a device test (ShaderImageTest.h).
template <typename DeviceTest>
class SpriteRendererScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        SpriteRenderer::InitializeClass();
    }
    void TearDown() override
    {
        world.Clear();
        SpriteRenderer::SetDefaultMaterialForTests(nullptr);
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    // 16 x 16: a disc of radius 7, its colour a diagonal gradient, clear outside.
    Texture2D* MakeDiscTexture()
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        this->Own(texture);
        EXPECT_TRUE(texture->InitTexture(16, 16, TextureFormat::RGBA32));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const float dx = float(x) + 0.5f - 8.0f, dy = float(y) + 0.5f - 8.0f;
                const bool inside = dx * dx + dy * dy <= 49.0f;
                texture->SetPixel(0, x, y,
                                  ColorRGBAf(float(x) / 15.0f, float(y) / 15.0f, 1.0f - float(x) / 15.0f,
                                             inside ? 1.0f : 0.0f));
            }
        texture->SetFilterMode(kTexFilterNearest);
        texture->SetWrapMode(kTexWrapClamp);
        texture->Apply(false, false);
        return texture;
    }

    // The disc's sprite, its mesh traced from the opaque pixels and its uvs from the traced transform.
    Sprite* MakeDiscSprite(Texture2D* texture)
    {
        Sprite* sprite = CreateObjectFromCode<Sprite>();
        this->Own(sprite);
        sprite->m_Rect = Rectf(0, 0, 16, 16);
        sprite->m_PixelsToUnits = 16.0f;
        SpriteRenderData& rd = sprite->GetRenderData();
        rd.texture = texture;
        SpriteOutlineOutputs outputs;
        outputs.vertices = &rd.vertices;
        outputs.indices = &rd.indices;
        outputs.uvTransform = &rd.uvTransform;
        GenerateSpriteOutline(rd.texture, 16.0f, sprite->m_Rect, Vector2f(0, 0), 0.5f, 0, true, 0, 0, outputs);
        rd.settingsRaw = SpriteRenderData::kUVsFromTransform;
        sprite->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return sprite;
    }

    void Draw(SpriteRenderer& renderer)
    {
        renderer.GetWorldAABB();
        const TransformInfo& info = renderer.GetTransformInfo();
        Orrin::Material* material = renderer.GetMaterial(0);
        ASSERT_NE(material, nullptr);
        SetDeviceWorldMatrix(info.worldMatrix, info.transformType);
        const VertexChannelMap* channels = material->SetPass(0);
        ASSERT_NE(channels, nullptr);
        renderer.Render(0, *channels);
    }

    // Two sprites of one traced disc ("gles2-sprite-renderer"): one as it is, one turned, smaller and tinted. The
    // picture shows the traced mesh, the uvs from the stored transform, the sprite's texture reaching the
    // material through the renderer's own properties, the tint as vertex colour and the alpha blending of the
    // default sprite shader.
    ImageRGBA8 DrawTracedSpritesScene()
    {
        Shader* shader = this->MakeShader(ContentSource("BuiltinShaders/Sprites-Default.shader"));
        EXPECT_TRUE(shader->IsSupported());
        SpriteRenderer::SetDefaultMaterialForTests(this->MakeMaterial(shader));
        Sprite* sprite = MakeDiscSprite(MakeDiscTexture());
        EXPECT_FALSE(sprite->GetRenderData().indices.empty());

        Orrin::GameObject* plain = CreateGameObjectWithTransform("Plain");
        auto* first = static_cast<SpriteRenderer*>(AddComponentToGameObject(plain, SpriteRenderer::kClassID));
        first->SetSprite(sprite->GetInstanceID());
        plain->GetTransformComponent()->SetPosition(Vector3f(-0.45f, 0, 0));
        Orrin::GameObject* turned = CreateGameObjectWithTransform("Turned");
        auto* second = static_cast<SpriteRenderer*>(AddComponentToGameObject(turned, SpriteRenderer::kClassID));
        second->SetSprite(sprite->GetInstanceID());
        second->SetColor(ColorRGBAf(1.0f, 0.5f, 0.5f, 0.75f));
        turned->GetTransformComponent()->SetPosition(Vector3f(0.5f, 0.1f, 0));
        turned->GetTransformComponent()->SetLocalScale(Vector3f(0.7f, 0.7f, 1));
        turned->GetTransformComponent()->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.6f));

        this->Clear(0.1f, 0.1f, 0.15f);
        Draw(*first);
        Draw(*second);
        const ImageRGBA8 picture = this->ReadBack();
        DestroyObjectImmediately(plain);
        DestroyObjectImmediately(turned);
        return picture;
    }

    RendererWorld world;
};


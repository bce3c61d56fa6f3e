#pragma once

#include <string>
#include <vector>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/ShaderImageTest.h"

// Laid-out text drawn through the device of a device test (ShaderImageTest.h): a dynamic font renders its
// glyphs into its texture on the device, and the geometry cache's entry draws with the content's font shader.
template <typename DeviceTest>
class TextScenes : public ShaderImageTestOn<DeviceTest>
{
protected:
    void SetUp() override
    {
        ShaderImageTestOn<DeviceTest>::SetUp();
        if (this->HasFatalFailure())
            return;
        RegisterTestClasses<TimeManager>();
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInSlot(kTimeManagerSlot, m_Time);
        if (!FontBackend::IsInitialized())
            FontBackend::Initialize();
        GetGraphicsCaps().maxTextureSize = 2048;
        TextGeometryCache::Clear();
    }
    void TearDown() override
    {
        TextGeometryCache::Clear();
        if (m_Font != nullptr)
            DestroyObjectNow(m_Font);
        SetManagerInSlot(kTimeManagerSlot, nullptr);
        DestroyObjectNow(m_Time);
        ShaderImageTestOn<DeviceTest>::TearDown();
    }

    // Two lines, the second centred and partly red through rich text, at whole pixels in a 64 x 64 target whose
    // origin is its top-left corner ("text-layout").
    ImageRGBA8 DrawLaidOutTextScene()
    {
        Shader* shader = this->MakeShader(ContentSource("BuiltinShaders/Font.shader"));
        EXPECT_TRUE(shader->IsSupported());
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        this->Own(texture);
        m_Font = MakeDejaVuDynamicFont(texture, 14, 16, 13);
        Orrin::Material* material = this->MakeMaterial(shader);
        material->SetTexture(FastPropertyName("_MainTex"), texture);

        CachedTextGeometry& text =
            GetCachedTextGeometry(UTF16String("Grum\n<color=#ff4040>runs</color> far"), m_Font, kUpperCenter,
                                  kCenter, 0, 4, 1, true, true, ColorRGBA32(255, 255, 255, 255));
        EXPECT_EQ(text.GetRect().height, 32.0f);
        const Vector2f origin = text.GetTextOrigin(Rectf(0, 8, 64, 48));
        Matrix4x4f projection;
        projection.SetOrtho(0, 64, 64, 0, -1, 1);
        this->device->SetProjectionMatrix(projection);
        Matrix4x4f world;
        world.SetTranslate(Vector3f(origin.x, origin.y, 0));
        this->Clear(0.1f, 0.1f, 0.3f);
        const VertexChannelMap* channels = material->SetPass(0);
        EXPECT_NE(channels, nullptr);
        if (channels == nullptr)
            return this->ReadBack();
        this->device->SetWorldMatrix(world);
        text.Draw(*channels);
        return this->ReadBack();
    }

private:
    TimeManager* m_Time = nullptr;
    Font* m_Font = nullptr;
};

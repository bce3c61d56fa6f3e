#pragma once

#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/TextGeneration.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ShaderTestSupport.h"

// The screen of a GUI picture, from the factory given, with the font back end up and no cached text geometry.
inline void StartGUIImageScreen(ScreenManager* (*factory)())
{
    if (!FontBackend::IsInitialized())
        FontBackend::Initialize();
    GetGraphicsCaps().maxTextureSize = 2048;
    TextGeometryCache::Clear();
    SetScreenManagerFactory(factory);
    ReleaseScreenManager();
    InitScreenManager();
}

// The immediate-mode GUI styles' three materials made from the built-in GUI shaders; false when the device cannot
// run the blending or the text shader.
inline bool UseBuiltinGUIStyleShaders(ShaderTestEnvironment& shaders)
{
    Shader* blend = shaders.MakeShader(ContentSource("BuiltinShaders/Internal-GUITextureClip.shader"));
    Shader* blit = shaders.MakeShader(ContentSource("BuiltinShaders/Internal-GUITextureBlit.shader"));
    Shader* text = shaders.MakeShader(ContentSource("BuiltinShaders/Internal-GUITextureClipText.shader"));
    if (!blend->IsSupported() || !text->IsSupported())
        return false;
    SetGUIStyleMaterialsForTests(shaders.MakeMaterial(blend), shaders.MakeMaterial(blit), shaders.MakeMaterial(text));
    return true;
}

// Undoes UseBuiltinGUIStyleShaders and what drawing with the styles made: their resources, the clip texture and the
// cached text geometry.
inline void ReleaseBuiltinGUIStyleShaders()
{
    SetGUIStyleMaterialsForTests(nullptr, nullptr, nullptr);
    ResetGUIStyleResources();
    if (Texture2D* clip = GetGUIClipTexture())
        DestroyObjectNow(clip);
    ReleaseGUIClipTexture();
    TextGeometryCache::Clear();
}

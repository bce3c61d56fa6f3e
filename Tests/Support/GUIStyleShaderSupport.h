#pragma once

#include "Runtime/IMGUI/GUIStyle.h"
#include "Tests/Support/ShaderTestSupport.h"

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

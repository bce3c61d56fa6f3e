#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TempFolder.h"

// The text of a file of the game's content (a shader, say), by its path below Content/.
inline std::string ContentSource(const char* path)
{
    std::string file = GRUM_SOURCE_DIR "/Content/";
    file += path;
    return ReadWholeFile(file);
}

// One pass with a vertex and a fragment program (the devices here have no fixed-function pipeline).
inline std::string ProgramPass(const std::string& body = "", const std::string& keywords = "")
{
    const std::string kw = keywords.empty() ? "" : " Keywords { " + keywords + " }";
    return "Pass { " + body + " Program \"vp\" { SubProgram \"gles \" {" + kw +
           " \"!!GLES vp\" Vector 0 [_Color] Float 1 [_Gloss] } } Program \"fp\" { SubProgram \"gles \" {" + kw +
           " \"!!GLES fp\" SetTexture 0 [_MainTex] 2D } } }";
}

inline const char* const kErrorShaderSource = "Shader \"Hidden/Internal-ErrorShader\" { SubShader { Pass { "
                                              "Program \"vp\" { SubProgram { \"!!GLES err\" } } "
                                              "Program \"fp\" { SubProgram { \"!!GLES err\" } } } } }";

// Shaders and materials on whatever device is current, with an error shader made from source, a script mapper
// for name lookups and player settings for the colour space. What it makes is destroyed with it; Start and
// Stop bracket a test.
class ShaderTestEnvironment
{
public:
    // The error shader comes from the source given (the real devices need real programs).
    void Start(const std::string& errorShaderSource = kErrorShaderSource)
    {
        EnsureEngineClassesRegistered();
        GetGraphicsCaps().hasFixedFunction = false;
        Tintora::InitializeShaderSystem();
        m_Settings = CreateObjectFromCode<PlayerSettings>();
        SetManagerInSlot(kPlayerSettingsSlot, m_Settings);
        SetActiveColorSpaceQuery([](Object* settings) { return static_cast<PlayerSettings*>(settings)->m_ActiveColorSpace; });
        mapper = CreateObjectFromCode<ScriptMapper>();
        SetManagerInSlot(kScriptMapperSlot, mapper);
        errorShader = MakeShader(errorShaderSource);
        SetErrorShaderForTests(errorShader);
        SetGlobalShaderKeywords(0);
    }
    void Stop()
    {
        SetGlobalShaderKeywords(0);
        std::reverse(m_Made.begin(), m_Made.end());
        for (int id : m_Made)
            if (Object* object = FindLoadedObject(id))
                DestroyObjectNow(object);
        m_Made.clear();
        SetErrorShaderForTests(nullptr);
        SetManagerInSlot(kScriptMapperSlot, nullptr);
        SetManagerInSlot(kPlayerSettingsSlot, nullptr);
        DestroyObjectNow(mapper);
        DestroyObjectNow(m_Settings);
    }

    void SetLinear(bool linear) { m_Settings->m_ActiveColorSpace = linear ? 1 : 0; }

    Shader* MakeShader(const std::string& source, bool named = true)
    {
        Shader* shader = CreateObjectFromCode<Shader>();
        shader->Reset();
        shader->SetShaderText(sourceFilter ? sourceFilter(source) : source);
        m_Made.push_back(shader->GetInstanceID());
        if (named)
            mapper->AddShader(shader, shader->GetName());
        return shader;
    }
    Orrin::Material* MakeMaterial(Shader* shader)
    {
        Orrin::Material* material = Orrin::Material::CreateMaterial(*shader, 0);
        m_Made.push_back(material->GetInstanceID());
        return material;
    }
    void Own(Object* object) { m_Made.push_back(object->GetInstanceID()); }
    // A 4x4 checker of red and white, sampled by nearest texel.
    Texture2D* MakeChecker()
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        Own(texture);
        EXPECT_TRUE(texture->InitTexture(4, 4, TextureFormat::RGBA32));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                texture->SetPixel(0, x, y, (x + y) % 2 == 0 ? ColorRGBAf(1, 0, 0, 1) : ColorRGBAf(1, 1, 1, 1));
        texture->SetFilterMode(kTexFilterNearest);
        texture->SetWrapMode(kTexWrapClamp);
        texture->Apply(false, false);
        return texture;
    }

    ScriptMapper* mapper = nullptr;
    Shader* errorShader = nullptr;
    // What a shader's source becomes before it is parsed (the device's programs added), when set.
    std::function<std::string(const std::string&)> sourceFilter;

private:
    PlayerSettings* m_Settings = nullptr;
    std::vector<int> m_Made;
};

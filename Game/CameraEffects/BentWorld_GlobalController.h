#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace OrrinEngine
{
class Texture;
}
namespace System
{
class String;
template <class T>
class ArrayOf;
}

// The one scene component that owns the bent-world shader globals: the bend, the image-based lighting and the
// fog. Each setting has a mirror of the value last pushed, so a steady scene writes no globals; the world
// shaders pick their variants by the two keyword pairs. GetBendPoint bends a point on the CPU as the shaders do.

namespace Game
{

class BentWorld_GlobalController : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(BentWorld_GlobalController)
public:
    BentWorld_GlobalController() {}

    void OnEnable();
    void Start() { LoadIDs(); }
    void Update();
    void LoadIDs();
    void ForceShaderUpdate();
    void EnableBend();
    void DisableBend();
    void EnableIBL();
    void DisableBL();
    void EnableFog();
    void DisableFog();
    void Reset();
    OrrinEngine::Vector3 GetBendPoint(OrrinEngine::Vector3 point);
    ScriptRuntime::ArrayOf<System::String*>* GetGlobalKeyWords();

    static inline BentWorld_GlobalController* get = nullptr;

    bool bIsDisabled = false;
    bool bIsDisabledCurrent = false;
    float _BW_X_Bend_Size_GLOBAL = 0;
    float _BW_Y_Bend_Size_GLOBAL = 0;
    float _BW_Z_Bend_Size_GLOBAL = 0;
    float _BW_Z_Bend_Bias_GLOBAL = 0;
    float _BW_Camera_Bend_Offset_GLOBAL = 0;
    bool enableIBL = false;
    float _BW_IBL_Intensity_GLOBAL = 1;
    float _BW_IBL_Contrast_GLOBAL = 1;
    OrrinEngine::Texture* _BW_IBL_Cube_GLOBAL = nullptr;
    bool enableFog = false;
    OrrinEngine::Color _BW_Fog_Color_GLOBAL = OrrinEngine::Color(1, 1, 1, 1);
    float _BW_Fog_Density_GLOBAL = 1.0f;
    float _BW_Fog_Start_GLOBAL = 0.0f;
    float _BW_Fog_End_GLOBAL = 100.0f;

private:
    void SwitchIBL(bool on);
    void SwitchFog(bool on);

    float _BW_X_Bend_Size_GLOBAL_current = -1;
    int32_t _BW_X_Bend_Size_GLOBAL_ID = 0;
    float _BW_Y_Bend_Size_GLOBAL_current = -1;
    int32_t _BW_Y_Bend_Size_GLOBAL_ID = 0;
    float _BW_Z_Bend_Size_GLOBAL_current = -1;
    int32_t _BW_Z_Bend_Size_GLOBAL_ID = 0;
    float _BW_Z_Bend_Bias_GLOBAL_current = -1;
    int32_t _BW_Z_Bend_Bias_GLOBAL_ID = 0;
    float _BW_Camera_Bend_Offset_GLOBAL_current = -1;
    int32_t _BW_Camera_Bend_Offset_GLOBAL_ID = 0;
    bool enableIBL_current = true;
    float _BW_IBL_Intensity_GLOBAL_current = -1;
    int32_t _BW_IBL_Intensity_GLOBAL_ID = 0;
    float _BW_IBL_Contrast_GLOBAL_current = -1;
    int32_t _BW_IBL_Contrast_GLOBAL_ID = 0;
    OrrinEngine::Texture* _BW_IBL_Cube_GLOBAL_current = nullptr;
    int32_t _BW_IBL_Cube_GLOBAL_ID = 0;
    bool enableFog_current = true;
    OrrinEngine::Color _BW_Fog_Color_GLOBAL_current = OrrinEngine::Color(0, 0, 0, 1);
    int32_t _BW_Fog_Color_GLOBAL_ID = 0;
    float _BW_Fog_Density_GLOBAL_current = -1;
    int32_t _BW_Fog_Density_GLOBAL_ID = 0;
    float _BW_Fog_Start_GLOBAL_current = -1;
    int32_t _BW_Fog_Start_GLOBAL_ID = 0;
    float _BW_Fog_End_GLOBAL_current = -1;
    int32_t _BW_Fog_End_GLOBAL_ID = 0;
};

// Names and a colour for the authoring tools that bake bent-world materials.
class BentWorld_Globals : public System::Object
{
    SCRIPT_CLASS(BentWorld_Globals)
public:
    static System::String* get_bentWorldTag();
    static System::String* get_bentWorldBakedKeywords();
    static inline OrrinEngine::Color green = OrrinEngine::Color(0.1f, 0.6f, 0.1f, 1.0f);
};

#define GRUM_ENUM_BAKE_INFO(ENTRY) \
    ENTRY(Ok, 0) \
    ENTRY(MaterialIsNull, 1) \
    ENTRY(NotBentWorldShader, 2) \
    ENTRY(AlreadyBaked, 3) \
    ENTRY(FileExists, 4)
enum class BAKE_INFO : int32_t
{
    GRUM_ENUM_BAKE_INFO(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BAKE_INFO);

}

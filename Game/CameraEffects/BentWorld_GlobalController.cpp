/*
 * Sends the bend, image-based lighting and fog settings to the shaders as global properties and
 * keywords. Most settings come as three fields: the public value, a _current mirror of what was
 * last sent, and an _ID for the shader property. OnEnable publishes the controller in the static
 * get, loads the IDs and sends everything; after that Update sends only what differs from its
 * mirror. GetBendPoint repeats the bend on the CPU for a single point, using the values of the
 * controller in get. The IDs have to be loaded before anything is sent.
 */
#include "Game/CameraEffects/BentWorld_GlobalController.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Matrix4x4.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Shader.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Debug.h"

#include <cmath>

namespace Game
{

namespace
{
using OrrinEngine::Shader;
using ScriptRuntime::Literal;

// Turns one keyword of a pair off before turning the other on, so the two are not enabled together
// and exactly one is on afterwards.
void BentWorldKeywords(bool on, System::String* onKeyword, System::String* offKeyword)
{
    Shader::DisableKeyword(on ? offKeyword : onKeyword);
    Shader::EnableKeyword(on ? onKeyword : offKeyword);
}
}

// The controller enabled last takes over get, even when another one is there and the error is
// logged. LoadIDs has to come before ForceShaderUpdate, which sends its values through those IDs.
void BentWorld_GlobalController::OnEnable()
{
    if (get != nullptr && get != this)
        OrrinEngine::Debug::LogError(Literal<"Scene contains moe then one - BentWorld Global Controller">());
    get = this;
    LoadIDs();
    ForceShaderUpdate();
}

// The strings have to match the property names declared in the shaders exactly, as a misspelt name
// would give the ID of a property that no shader reads.
void BentWorld_GlobalController::LoadIDs()
{
    _BW_X_Bend_Size_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_X_Bend_Size_GLOBAL">());
    _BW_Y_Bend_Size_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_Y_Bend_Size_GLOBAL">());
    _BW_Z_Bend_Size_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_Z_Bend_Size_GLOBAL">());
    _BW_Z_Bend_Bias_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_Z_Bend_Bias_GLOBAL">());
    _BW_Camera_Bend_Offset_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_Camera_Bend_Offset_GLOBAL">());
    _BW_IBL_Intensity_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_IBL_Intensity_GLOBAL">());
    _BW_IBL_Contrast_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_IBL_Contrast_GLOBAL">());
    _BW_IBL_Cube_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_IBL_Cube_GLOBAL">());
    _BW_Fog_Color_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_Fog_Color_GLOBAL">());
    _BW_Fog_Density_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_Fog_Density_GLOBAL">());
    _BW_Fog_Start_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_Fog_Start_GLOBAL">());
    _BW_Fog_End_GLOBAL_ID = Shader::PropertyToID(Literal<"_BW_Fog_End_GLOBAL">());
}

// Sets the flag and its mirror together, so the next Update does not see a change and switch
// again. Only the keywords are touched here; intensity, contrast and cube are sent by Update or
// ForceShaderUpdate.
void BentWorld_GlobalController::SwitchIBL(bool on)
{
    enableIBL = enableIBL_current = on;
    BentWorldKeywords(on, Literal<"BW_GLOBAL_IBL_ON">(), Literal<"BW_GLOBAL_IBL_OFF">());
}

// Works like SwitchIBL for the fog keywords; colour, density and range are sent separately.
void BentWorld_GlobalController::SwitchFog(bool on)
{
    enableFog = enableFog_current = on;
    BentWorldKeywords(on, Literal<"BW_GLOBAL_FOG_ON">(), Literal<"BW_GLOBAL_FOG_OFF">());
}

void BentWorld_GlobalController::EnableIBL()
{
    SwitchIBL(true);
}

void BentWorld_GlobalController::DisableBL()
{
    SwitchIBL(false);
}

void BentWorld_GlobalController::EnableFog()
{
    SwitchFog(true);
}

void BentWorld_GlobalController::DisableFog()
{
    SwitchFog(false);
}

// Sends the five bend values without consulting the mirrors. This is needed after DisableBend:
// with a field and mirror both at 5 but the shader at 0, the comparison in Update would find
// nothing to send.
void BentWorld_GlobalController::EnableBend()
{
    Shader::SetGlobalFloat(_BW_X_Bend_Size_GLOBAL_ID, _BW_X_Bend_Size_GLOBAL);
    Shader::SetGlobalFloat(_BW_Y_Bend_Size_GLOBAL_ID, _BW_Y_Bend_Size_GLOBAL);
    Shader::SetGlobalFloat(_BW_Z_Bend_Size_GLOBAL_ID, _BW_Z_Bend_Size_GLOBAL);
    Shader::SetGlobalFloat(_BW_Z_Bend_Bias_GLOBAL_ID, _BW_Z_Bend_Bias_GLOBAL);
    Shader::SetGlobalFloat(_BW_Camera_Bend_Offset_GLOBAL_ID, _BW_Camera_Bend_Offset_GLOBAL);
}

// Zeroes the bend in the shaders only. The fields keep their values, which lets EnableBend bring
// the same bend back.
void BentWorld_GlobalController::DisableBend()
{
    Shader::SetGlobalFloat(_BW_X_Bend_Size_GLOBAL_ID, 0);
    Shader::SetGlobalFloat(_BW_Y_Bend_Size_GLOBAL_ID, 0);
    Shader::SetGlobalFloat(_BW_Z_Bend_Size_GLOBAL_ID, 0);
    Shader::SetGlobalFloat(_BW_Z_Bend_Bias_GLOBAL_ID, 0);
    Shader::SetGlobalFloat(_BW_Camera_Bend_Offset_GLOBAL_ID, 0);
}

// Compares each setting with its mirror and sends the ones that changed, so fields can be edited
// directly, by script or in the editor, without calling a method.
void BentWorld_GlobalController::Update()
{
    // The switch is handled before the single values, so a bend that has just been turned on is
    // sent whole, including edits made while it was off.
    if (bIsDisabled != bIsDisabledCurrent)
    {
        bIsDisabledCurrent = bIsDisabled;
        if (bIsDisabled)
            DisableBend();
        else
            EnableBend();
    }
    // Updates the mirror together with the shader; a value that has not changed costs one
    // comparison and no shader call.
    auto pushFloat = [](float value, float& mirror, int32_t id)
    {
        if (mirror != value)
        {
            mirror = value;
            Shader::SetGlobalFloat(id, value);
        }
    };
    // While the bend is off its fields are not sent, as that would overwrite the zeros set by
    // DisableBend.
    if (!bIsDisabled)
    {
        pushFloat(_BW_X_Bend_Size_GLOBAL, _BW_X_Bend_Size_GLOBAL_current, _BW_X_Bend_Size_GLOBAL_ID);
        pushFloat(_BW_Y_Bend_Size_GLOBAL, _BW_Y_Bend_Size_GLOBAL_current, _BW_Y_Bend_Size_GLOBAL_ID);
        pushFloat(_BW_Z_Bend_Size_GLOBAL, _BW_Z_Bend_Size_GLOBAL_current, _BW_Z_Bend_Size_GLOBAL_ID);
        pushFloat(_BW_Z_Bend_Bias_GLOBAL, _BW_Z_Bend_Bias_GLOBAL_current, _BW_Z_Bend_Bias_GLOBAL_ID);
        pushFloat(_BW_Camera_Bend_Offset_GLOBAL, _BW_Camera_Bend_Offset_GLOBAL_current,
                  _BW_Camera_Bend_Offset_GLOBAL_ID);
    }
    if (enableIBL != enableIBL_current)
        SwitchIBL(enableIBL);
    // While lighting is off, edits to its values stay unsent and the mirrors keep the old ones.
    // The differences are therefore still found, and sent, once it is turned on again.
    if (enableIBL)
    {
        pushFloat(_BW_IBL_Intensity_GLOBAL, _BW_IBL_Intensity_GLOBAL_current, _BW_IBL_Intensity_GLOBAL_ID);
        pushFloat(_BW_IBL_Contrast_GLOBAL, _BW_IBL_Contrast_GLOBAL_current, _BW_IBL_Contrast_GLOBAL_ID);
        if (OrrinEngine::Object::op_Inequality(_BW_IBL_Cube_GLOBAL_current, _BW_IBL_Cube_GLOBAL))
        {
            _BW_IBL_Cube_GLOBAL_current = _BW_IBL_Cube_GLOBAL;
            Shader::SetGlobalTexture(_BW_IBL_Cube_GLOBAL_ID, _BW_IBL_Cube_GLOBAL);
        }
    }
    if (enableFog != enableFog_current)
        SwitchFog(enableFog);
    if (enableFog)
    {
        if (_BW_Fog_Color_GLOBAL_current != _BW_Fog_Color_GLOBAL)
        {
            _BW_Fog_Color_GLOBAL_current = _BW_Fog_Color_GLOBAL;
            Shader::SetGlobalColor(_BW_Fog_Color_GLOBAL_ID, _BW_Fog_Color_GLOBAL);
        }
        if (_BW_Fog_Density_GLOBAL_current != _BW_Fog_Density_GLOBAL)
        {
            // Both the shader and the mirror get the density limited to 0..1, while the public
            // field keeps what was entered: 1.4 is sent as 1 and stays 1.4 in the field.
            _BW_Fog_Density_GLOBAL_current = OrrinEngine::Mathf::Clamp01(_BW_Fog_Density_GLOBAL);
            Shader::SetGlobalFloat(_BW_Fog_Density_GLOBAL_ID, _BW_Fog_Density_GLOBAL_current);
        }
        pushFloat(_BW_Fog_Start_GLOBAL, _BW_Fog_Start_GLOBAL_current, _BW_Fog_Start_GLOBAL_ID);
        pushFloat(_BW_Fog_End_GLOBAL, _BW_Fog_End_GLOBAL_current, _BW_Fog_End_GLOBAL_ID);
    }
}

// Sends every setting whether or not it changed, including lighting and fog values that are
// switched off, and brings their mirrors up to date. Use it when the shader state may no longer
// match the mirrors, as OnEnable does.
void BentWorld_GlobalController::ForceShaderUpdate()
{
    if (bIsDisabled)
        DisableBend();
    else
        EnableBend();
    SwitchIBL(enableIBL);
    _BW_IBL_Intensity_GLOBAL_current = _BW_IBL_Intensity_GLOBAL;
    Shader::SetGlobalFloat(_BW_IBL_Intensity_GLOBAL_ID, _BW_IBL_Intensity_GLOBAL);
    _BW_IBL_Contrast_GLOBAL_current = _BW_IBL_Contrast_GLOBAL;
    Shader::SetGlobalFloat(_BW_IBL_Contrast_GLOBAL_ID, _BW_IBL_Contrast_GLOBAL);
    _BW_IBL_Cube_GLOBAL_current = _BW_IBL_Cube_GLOBAL;
    Shader::SetGlobalTexture(_BW_IBL_Cube_GLOBAL_ID, _BW_IBL_Cube_GLOBAL);
    SwitchFog(enableFog);
    _BW_Fog_Color_GLOBAL_current = _BW_Fog_Color_GLOBAL;
    Shader::SetGlobalColor(_BW_Fog_Color_GLOBAL_ID, _BW_Fog_Color_GLOBAL);
    _BW_Fog_Density_GLOBAL_current = OrrinEngine::Mathf::Clamp01(_BW_Fog_Density_GLOBAL);
    Shader::SetGlobalFloat(_BW_Fog_Density_GLOBAL_ID, _BW_Fog_Density_GLOBAL_current);
    _BW_Fog_Start_GLOBAL_current = _BW_Fog_Start_GLOBAL;
    Shader::SetGlobalFloat(_BW_Fog_Start_GLOBAL_ID, _BW_Fog_Start_GLOBAL);
    _BW_Fog_End_GLOBAL_current = _BW_Fog_End_GLOBAL;
    Shader::SetGlobalFloat(_BW_Fog_End_GLOBAL_ID, _BW_Fog_End_GLOBAL);
}

// Returns the settings to their defaults in field, mirror and shader alike, so that Update finds
// no stale difference. The defaults are no bend, lighting and fog off, intensity and contrast 1,
// no cube, white fog of density 1 from 0 to 100. It leaves bIsDisabled as it is and needs the IDs
// to be loaded.
void BentWorld_GlobalController::Reset()
{
    // Pairs each bend field with its mirror, so one loop can clear both.
    float* bends[][2] = {{&_BW_X_Bend_Size_GLOBAL, &_BW_X_Bend_Size_GLOBAL_current},
                         {&_BW_Y_Bend_Size_GLOBAL, &_BW_Y_Bend_Size_GLOBAL_current},
                         {&_BW_Z_Bend_Size_GLOBAL, &_BW_Z_Bend_Size_GLOBAL_current},
                         {&_BW_Z_Bend_Bias_GLOBAL, &_BW_Z_Bend_Bias_GLOBAL_current},
                         {&_BW_Camera_Bend_Offset_GLOBAL, &_BW_Camera_Bend_Offset_GLOBAL_current}};
    for (auto& bend : bends)
        *bend[0] = *bend[1] = 0;
    DisableBend();
    SwitchIBL(false);
    _BW_IBL_Intensity_GLOBAL = _BW_IBL_Intensity_GLOBAL_current = 1;
    Shader::SetGlobalFloat(_BW_IBL_Intensity_GLOBAL_ID, 1);
    _BW_IBL_Contrast_GLOBAL = _BW_IBL_Contrast_GLOBAL_current = 1;
    Shader::SetGlobalFloat(_BW_IBL_Contrast_GLOBAL_ID, 1);
    _BW_IBL_Cube_GLOBAL = _BW_IBL_Cube_GLOBAL_current = nullptr;
    Shader::SetGlobalTexture(_BW_IBL_Cube_GLOBAL_ID, nullptr);
    SwitchFog(false);
    _BW_Fog_Color_GLOBAL = _BW_Fog_Color_GLOBAL_current = OrrinEngine::Color::get_white();
    Shader::SetGlobalColor(_BW_Fog_Color_GLOBAL_ID, _BW_Fog_Color_GLOBAL);
    _BW_Fog_Density_GLOBAL = _BW_Fog_Density_GLOBAL_current = 1;
    Shader::SetGlobalFloat(_BW_Fog_Density_GLOBAL_ID, 1);
    _BW_Fog_Start_GLOBAL = _BW_Fog_Start_GLOBAL_current = 0;
    Shader::SetGlobalFloat(_BW_Fog_Start_GLOBAL_ID, 0);
    _BW_Fog_End_GLOBAL = _BW_Fog_End_GLOBAL_current = 100;
    Shader::SetGlobalFloat(_BW_Fog_End_GLOBAL_ID, 100);
}

// Gives the world position at which a point appears once bent. The point is moved in the main
// camera's space, where the bend grows with the square of the distance, and then taken back to
// world space. It needs a main camera and a controller in get, except when the bend is disabled
// and the point comes back unchanged.
OrrinEngine::Vector3 BentWorld_GlobalController::GetBendPoint(OrrinEngine::Vector3 point)
{
    using OrrinEngine::Camera;
    if (bIsDisabled)
        return point;
    const OrrinEngine::Vector3 local =
        ScriptRuntime::Ref<Camera>(Camera::get_main())->get_worldToCameraMatrix().MultiplyPoint(point);
    BentWorld_GlobalController* world = ScriptRuntime::Ref<BentWorld_GlobalController>(get).Get();
    // Absolute values make the bend symmetric: points behind the camera bend like those in front,
    // and left like right.
    const float depth = std::fabs(local.z);
    const float side = std::fabs(local.x);
    // The offset is capped at the depth, so a point nearer than the offset gets a dz of 0 and is
    // not bent by distance, instead of bending again on the near side. The bias does the same for
    // the sideways distance.
    const float offset = world->_BW_Camera_Bend_Offset_GLOBAL <= depth ? world->_BW_Camera_Bend_Offset_GLOBAL : depth;
    const float bias = world->_BW_Z_Bend_Bias_GLOBAL <= side ? world->_BW_Z_Bend_Bias_GLOBAL : side;
    const float dz = depth - offset;
    const float dx = side - bias;
    // The X size moves the point along y and the Y size along x, as if turning about those axes.
    // With a depth of 110, an offset of 10 and an X size of 2, dz is 100 and y rises by 100 * 100
    // * 0.001 * 2 = 20. The Z size adds to y by sideways distance: side 30, bias 10 and size 5 add
    // 20 * 20 * 0.001 * 5 = 2.
    const OrrinEngine::Vector3 bent(local.x + dz * dz * 0.001f * world->_BW_Y_Bend_Size_GLOBAL,
                                    local.y + (dz * dz * 0.001f * world->_BW_X_Bend_Size_GLOBAL +
                                               dx * dx * 0.001f * world->_BW_Z_Bend_Size_GLOBAL),
                                    local.z);
    return ScriptRuntime::Ref<Camera>(Camera::get_main())->get_worldToCameraMatrix().get_inverse().MultiplyPoint(bent);
}

// Returns a new array with the fog keyword first and the lighting keyword second. The names come
// from the public flags, so a flag edited since the last Update is already reflected here although
// the shaders have yet to be switched.
ScriptRuntime::ArrayOf<System::String*>* BentWorld_GlobalController::GetGlobalKeyWords()
{
    auto* keywords = ScriptRuntime::ArrayOf<System::String*>::New(2);
    (*keywords)[0] = enableFog ? Literal<"BW_GLOBAL_FOG_ON">() : Literal<"BW_GLOBAL_FOG_OFF">();
    (*keywords)[1] = enableIBL ? Literal<"BW_GLOBAL_IBL_ON">() : Literal<"BW_GLOBAL_IBL_OFF">();
    return keywords;
}

System::String* BentWorld_Globals::get_bentWorldTag()
{
    return Literal<"BentWorldTag">();
}

System::String* BentWorld_Globals::get_bentWorldBakedKeywords()
{
    return Literal<"BentWorldBakedKeywords">();
}

}

SCRIPT_DEFINE_ENUM_TABLE(Game, BAKE_INFO, "", "BAKE_INFO", Game::GetScriptImage, GRUM_ENUM_BAKE_INFO)

SCRIPT_DEFINE_CLASS(Game::BentWorld_GlobalController, OrrinEngine::ScriptBehaviour, "", "BentWorld_GlobalController",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Bent World/Global Controller");
    using Self = Game::BentWorld_GlobalController;
    using ScriptRuntime::kFieldPrivate;
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    builder.Constructor<>();
    builder.StaticField<&Self::get>("get");
    SCRIPT_FIELD(bIsDisabled);
    SCRIPT_FIELD(bIsDisabledCurrent, kFieldPrivate);
// Registers a setting with its mirror and ID by pasting the suffixes onto the name, so a setting
// lacking either field does not compile. The last line has no semicolon because each use supplies
// it.
#define GRUM_BENT_WORLD_TRIPLE(Stem)                                                                               \
    SCRIPT_FIELD(Stem);                                                                                            \
    builder.Field<&Self::Stem##_current>(#Stem "_current", kFieldPrivate);                                         \
    builder.Field<&Self::Stem##_ID>(#Stem "_ID", kFieldPrivate)
    GRUM_BENT_WORLD_TRIPLE(_BW_X_Bend_Size_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_Y_Bend_Size_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_Z_Bend_Size_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_Z_Bend_Bias_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_Camera_Bend_Offset_GLOBAL);
    // The two on/off switches are registered by hand, since they act through keywords and have no
    // property ID.
    SCRIPT_FIELD(enableIBL);
    SCRIPT_FIELD(enableIBL_current, kFieldPrivate);
    GRUM_BENT_WORLD_TRIPLE(_BW_IBL_Intensity_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_IBL_Contrast_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_IBL_Cube_GLOBAL);
    SCRIPT_FIELD(enableFog);
    SCRIPT_FIELD(enableFog_current, kFieldPrivate);
    GRUM_BENT_WORLD_TRIPLE(_BW_Fog_Color_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_Fog_Density_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_Fog_Start_GLOBAL);
    GRUM_BENT_WORLD_TRIPLE(_BW_Fog_End_GLOBAL);
#undef GRUM_BENT_WORLD_TRIPLE
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LoadIDs);
    SCRIPT_METHOD(ForceShaderUpdate);
    SCRIPT_METHOD(EnableBend);
    SCRIPT_METHOD(DisableBend);
    SCRIPT_METHOD(EnableIBL);
    SCRIPT_METHOD(DisableBL);
    SCRIPT_METHOD(EnableFog);
    SCRIPT_METHOD(DisableFog);
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(GetBendPoint);
    SCRIPT_METHOD(GetGlobalKeyWords);
}

// Registers a holder of static members: a shared field and two getters that return fixed names. No
// constructor is registered for it.
SCRIPT_DEFINE_CLASS(Game::BentWorld_Globals, System::Object, "", "BentWorld_Globals", Game::GetScriptImage)
{
    using Self = Game::BentWorld_Globals;
    builder.StaticField<&Self::green>("green");
    SCRIPT_METHOD(get_bentWorldTag);
    SCRIPT_METHOD(get_bentWorldBakedKeywords);
}

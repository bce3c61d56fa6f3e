/*
 * Puts a set of camera filter components on the main camera, all switched off, and lets a debug
 * panel turn on one at a time. Start adds the components and registers an overlay entry; that
 * entry calls ToggleFilterTest, which shows or hides the panel. Stepping forward or back goes
 * through SetFilterEnabled, which finds the component again by its class name. AllFilters and
 * _currentFilter are the shared state: the index points into the name array, and -1 means that no
 * filter is selected.
 */
#include "Game/Developer/DebugCameraFXManager.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/GameImage.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"

#include <iterator>

namespace Game
{

using ScriptRuntime::Ref;
using System::String;

namespace
{
// Each string is passed to AddComponent and GetComponent as a class name, so it must match the
// class exactly. The order here is the order of stepping, and it also matters at start, where
// adding stops at the first name that yields no component.
const char* const kCameraFilterNames[] = {
    "CameraFilterPack_AAA_SuperHexagon", "CameraFilterPack_AAA_WaterDrop", "CameraFilterPack_Blur_Bloom",
    "CameraFilterPack_Blur_Blurry", "CameraFilterPack_Blur_DitherOffset", "CameraFilterPack_Blur_Dithering2x2",
    "CameraFilterPack_Blur_Focus", "CameraFilterPack_Blur_GaussianBlur", "CameraFilterPack_Blur_Movie",
    "CameraFilterPack_Blur_Noise", "CameraFilterPack_Blur_Regular", "CameraFilterPack_Blur_Steam",
    "CameraFilterPack_Color_BrightContrastSaturation", "CameraFilterPack_Color_Chromatic_Aberration",
    "CameraFilterPack_Color_Contrast", "CameraFilterPack_Color_GrayScale", "CameraFilterPack_Color_Invert",
    "CameraFilterPack_Color_Noise", "CameraFilterPack_Color_RGB", "CameraFilterPack_Color_Sepia",
    "CameraFilterPack_Color_Switching", "CameraFilterPack_Colors_Brightness", "CameraFilterPack_Colors_HSV",
    "CameraFilterPack_Colors_HUE_Rotate", "CameraFilterPack_Colors_Threshold", "CameraFilterPack_Distortion_BigFace",
    "CameraFilterPack_Distortion_BlackHole", "CameraFilterPack_Distortion_Dream",
    "CameraFilterPack_Distortion_Dream2", "CameraFilterPack_Distortion_FishEye", "CameraFilterPack_Distortion_Flag",
    "CameraFilterPack_Distortion_Half_Sphere", "CameraFilterPack_Distortion_Heat",
    "CameraFilterPack_Distortion_Lens", "CameraFilterPack_Distortion_Noise",
    "CameraFilterPack_Distortion_Water_Drop", "CameraFilterPack_Distortion_Wave_Horizontal",
    "CameraFilterPack_Drawing_CellShading", "CameraFilterPack_Drawing_CellShading2",
    "CameraFilterPack_Drawing_Comics", "CameraFilterPack_Drawing_Crosshatch", "CameraFilterPack_Drawing_Halftone",
    "CameraFilterPack_Drawing_Laplacian", "CameraFilterPack_Drawing_Manga", "CameraFilterPack_Drawing_Manga2",
    "CameraFilterPack_Drawing_Manga3", "CameraFilterPack_Drawing_Manga4", "CameraFilterPack_Drawing_Manga5",
    "CameraFilterPack_Drawing_Manga_Color", "CameraFilterPack_Drawing_Toon", "CameraFilterPack_Edge_BlackLine",
    "CameraFilterPack_Edge_Edge_filter", "CameraFilterPack_Edge_Golden", "CameraFilterPack_Edge_Neon",
    "CameraFilterPack_Edge_Sigmoid", "CameraFilterPack_Edge_Sobel", "CameraFilterPack_FX_8bits",
    "CameraFilterPack_FX_8bits_gb", "CameraFilterPack_FX_Ascii", "CameraFilterPack_FX_Dot_Circle",
    "CameraFilterPack_FX_Drunk", "CameraFilterPack_FX_Funk", "CameraFilterPack_FX_Grid",
    "CameraFilterPack_FX_Hexagon", "CameraFilterPack_FX_Hexagon_Black", "CameraFilterPack_FX_InverChromiLum",
    "CameraFilterPack_FX_Mirror", "CameraFilterPack_FX_Psycho", "CameraFilterPack_FX_Spot",
    "CameraFilterPack_FX_ZebraColor", "CameraFilterPack_FX_superDot", "CameraFilterPack_Oculus_NightVision1",
    "CameraFilterPack_Oculus_NightVision2", "CameraFilterPack_Oculus_NightVision3",
    "CameraFilterPack_Pixelisation_OilPaint", "CameraFilterPack_Pixelisation_OilPaintHQ",
    "CameraFilterPack_Sharpen_Sharpen", "CameraFilterPack_TV_50", "CameraFilterPack_TV_80",
    "CameraFilterPack_TV_ARCADE", "CameraFilterPack_TV_Artefact", "CameraFilterPack_TV_Chromatical",
    "CameraFilterPack_TV_CompressionFX", "CameraFilterPack_TV_Distorted", "CameraFilterPack_TV_Old",
    "CameraFilterPack_TV_Old_Movie", "CameraFilterPack_TV_PlanetMars", "CameraFilterPack_TV_Posterize",
    "CameraFilterPack_TV_Rgb", "CameraFilterPack_TV_Vcr", "CameraFilterPack_TV_Video3D",
    "CameraFilterPack_TV_Videoflip", "CameraFilterPack_TV_Vintage",
};

// Looks the camera up afresh on each call and returns null when there is no main camera or its
// object is no longer alive.
OrrinEngine::GameObject* CameraFXMainCameraObject()
{
    Ref<OrrinEngine::Camera> camera = OrrinEngine::Camera::get_main();
    if (!OrrinEngine::Object::op_Implicit(camera.Get()))
        return nullptr;
    OrrinEngine::GameObject* object = camera->get_gameObject().Get();
    return OrrinEngine::Object::op_Implicit(object) ? object : nullptr;
}
}

// Copies the C string table into a script array, because the component calls and the registered
// field work with script strings. The array holds every name, whether or not the build has the
// class.
DebugCameraFXManager::DebugCameraFXManager()
{
    const int32_t count = int32_t(std::size(kCameraFilterNames));
    AllFilters = ScriptRuntime::ArrayOf<String*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        AllFilters->Data()[i] = String::New(kCameraFilterNames[i]);
}

void DebugCameraFXManager::Start()
{
    // Without a main camera nothing is set up, and the overlay entry is not registered either.
    Ref<OrrinEngine::GameObject> cameraObject = CameraFXMainCameraObject();
    if (!cameraObject.Get())
        return;
    Ref<ScriptRuntime::ArrayOf<String*>> filters = AllFilters;
    for (String* name : *filters)
    {
        // The first filter class the build lacks ends the list; the overlay entry is still offered.
        auto* filter = reinterpret_cast<OrrinEngine::Behaviour*>(cameraObject->AddComponent(name));
        if (!OrrinEngine::Object::op_Implicit(filter))
            break;
        // Added filters start disabled, so the picture stays unchanged until one is selected.
        filter->set_enabled(false);
    }
    RegisterOverlayFunction();
}

void DebugCameraFXManager::RegisterOverlayFunction()
{
    // The callback is bound by name, so the string must match the method registered below as
    // ToggleFilterTest; renaming one means renaming the other.
    auto* callback = reinterpret_cast<CustomFunctionCallback*>(System::Delegate::CreateDelegate(
        ScriptRuntime::TypeObjectOf<CustomFunctionCallback>(), reinterpret_cast<System::Object*>(this),
        String::New("ToggleFilterTest")));
    // The label is chosen from m_IsActive when the entry is made, which is why a change of state
    // has to register the entry again.
    Vorrel::AddFunction(VorrelHelper::FuncId_CameraFXDebug,
                        String::New(m_IsActive ? "Camera Filter Test: ON" : "Camera Filter Test: OFF"), callback);
}

void DebugCameraFXManager::ToggleFilterTest()
{
    // The order matters: the flag flips first so that the new label reads the new state, and the
    // old entry goes before another is added under the same id. The toggle itself changes no
    // filter; selecting and clearing are left to the methods below.
    m_IsActive = !m_IsActive;
    Vorrel::RemoveFunction(VorrelHelper::FuncId_CameraFXDebug);
    RegisterOverlayFunction();
    Ref<UI>(UI::get_Instance())->DisplayPanel(String::New("CameraFXDebug"), m_IsActive);
}

// The index must lie within AllFilters, since it is used here without a check; the callers in this
// class keep it in range.
void DebugCameraFXManager::SetFilterEnabled(int32_t index, bool enabled)
{
    Ref<OrrinEngine::GameObject> cameraObject = CameraFXMainCameraObject();
    Ref<ScriptRuntime::ArrayOf<String*>> filters = AllFilters;
    // A filter the build lacks was never added; there is nothing to switch.
    auto* filter = reinterpret_cast<OrrinEngine::Behaviour*>(cameraObject->GetComponent((*filters)[index]));
    if (OrrinEngine::Object::op_Implicit(filter))
        filter->set_enabled(enabled);
}

// Switches the old filter off before moving the index, so at most one filter chosen by stepping is
// on. With three names the index runs -1, 0, 1, 2 and back to 0.
void DebugCameraFXManager::NextFilter()
{
    DisableCurrentFilter();
    const int32_t count = Ref<ScriptRuntime::ArrayOf<String*>>(AllFilters)->get_Length();
    _currentFilter = _currentFilter + 1 >= count ? 0 : _currentFilter + 1;
    SetFilterEnabled(_currentFilter, true);
}

void DebugCameraFXManager::PrevFilter()
{
    DisableCurrentFilter();
    const int32_t count = Ref<ScriptRuntime::ArrayOf<String*>>(AllFilters)->get_Length();
    // Both 0 and the unselected -1 wrap to the last entry: with three names, either one gives 2,
    // and 2 gives 1.
    _currentFilter = _currentFilter <= 0 ? count - 1 : _currentFilter - 1;
    SetFilterEnabled(_currentFilter, true);
}

// Leaves _currentFilter as it is, so that stepping can go on from the same place. The range test
// makes the call do nothing while the index is -1.
void DebugCameraFXManager::DisableCurrentFilter()
{
    if (_currentFilter >= 0 && _currentFilter < Ref<ScriptRuntime::ArrayOf<String*>>(AllFilters)->get_Length())
        SetFilterEnabled(_currentFilter, false);
}

void DebugCameraFXManager::ClearFilter()
{
    // The filter must be disabled while the index still names it; only then is the index reset.
    // The next forward step then starts again at 0.
    DisableCurrentFilter();
    _currentFilter = -1;
}

}

SCRIPT_DEFINE_CLASS(Game::DebugCameraFXManager, Game::SingletonBehaviourBase, "", "DebugCameraFXManager",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using namespace ScriptRuntime;
    SCRIPT_SINGLETON_MEMBERS();
    SCRIPT_FIELD(AllFilters);
    // Both state fields are registered as private, although the C++ class declares them public.
    SCRIPT_FIELD(_currentFilter, kFieldPrivate);
    SCRIPT_FIELD(m_IsActive, kFieldPrivate);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    // The overlay callback finds this method through its registered name, so the entry must stay.
    SCRIPT_METHOD(ToggleFilterTest);
    SCRIPT_METHOD(NextFilter);
    SCRIPT_METHOD(PrevFilter);
    SCRIPT_METHOD(DisableCurrentFilter);
    SCRIPT_METHOD(ClearFilter);
}

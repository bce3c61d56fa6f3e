#include "Classes/OrrinApplicationMain.h"
#include "Classes/ShellOptions.h"

#include "Tests/Runs/LevelRunSupport.h"
#include "Tests/Classes/ShellTestSupport.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/Developer/DebugCameraFXManager.h"
#include "Game/Developer/OptimisationManager.h"
#include "Game/Screens/UI.h"
#include "Game/Shared/DeveloperComponents.h"
#include "Game/Splines/AlignBonesToSpline.h"
#include "Game/Splines/BendyBaked.h"
#include "Game/Splines/BendyBakedFactory.h"
#include "Game/Splines/BendyConnection.h"
#include "Game/Splines/BendySpline.h"
#include "Game/Splines/BendySplineGroup.h"
#include "Game/Splines/BendySplineSegment.h"
#include "Game/Splines/IBendyBaked.h"
#include "Game/Splines/SplinePathCloneBuilder.h"
#include "Game/Splines/SplinePathMeshBuilder.h"
#include "Game/Splines/SplineShaper.h"
#include "Game/Splines/SplineWalkers.h"
#include "Game/RunFlow/CameraCullController.h"
#include "Game/Track/Deform/AlignSpline.h"
#include "Game/Track/Deform/DeformToSplineReference.h"
#include "Game/Track/Objects/TrackSplineWalker.h"
#include "Game/Track/Pieces/TrackRefSpline.h"
#include "Platform/Image/ImageRGBA8.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Math/Color.h"
#include "Runtime/ProceduralMaterial/ProceduralMaterial.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Core/CallbackArray.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/EventDelegate.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIGrid.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIPanel.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/RunCommand.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/ChildProcessTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The developer data's spline lab played by the engine: a closed loop under a ribbon, a path under a tube with
// markers copied along it (each measuring the slab a deformation would repeat), two lanes joined at a tagged
// junction, a shaped star, walkers on the loop, the path and across the junction, a marker pinned to the loop, a
// bridge aligned between the path and the loop, a marker following the loop's walker, and the camera drawing
// every spline's polyline; beside them a span stretched to a length, a skinned chain aligned along a guide spline,
// a block of the buildings' walls tinted in its own copy of their procedural material, and the overlay's camera
// filter and quality tools, the latter's panel opened, pressed and drawn.

namespace
{
namespace fs = std::filesystem;
using OrrinEngine::Vector3;

const char* const kChildVariable = "GRUM_SPLINE_LEVEL_CHILD";

// The game's content with the developer data's spline lab in place of the first level, built as developer data
// (the lab holds the overlay's tools) without the run's additions and the other labs.
void PrepareContent(const fs::path& folder)
{
    const fs::path content = folder / "Content";
    fs::copy(fs::path(GRUM_SOURCE_DIR) / "Content", content, fs::copy_options::recursive);
    PlayFirst(content, "Developer/SplineLab/SplineLab.scene");
    std::ifstream in(content / "Build.manifest");
    std::stringstream text;
    text << in.rdbuf();
    std::string manifest = text.str();
    const size_t developer = manifest.find("\ndeveloper:\n");
    ASSERT_NE(developer, std::string::npos);
    manifest.replace(developer, std::string::npos, "\ndeveloper:\n  levels: []\n");
    std::ofstream(content / "Build.manifest") << manifest;
}

template <class T>
T* Find(const char* name)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = OrrinEngine::GameObject::Find(System::String::New(name));
    return object.Get() != nullptr ? object->GetComponent<T>().Get() : nullptr;
}

// Checksums of a built mesh: coordinates on a grid of 1e-4, so the last bits of a float do not count.
struct MeshDigest
{
    int32_t vertices = 0;
    int32_t indices = 0;
    int64_t positionSum = 0;
    int64_t uvSum = 0;
    uint64_t indexHash = 1469598103934665603ull;

    bool operator==(const MeshDigest&) const = default;
};

void PrintTo(const MeshDigest& d, std::ostream* out)
{
    *out << "{" << d.vertices << ", " << d.indices << ", " << d.positionSum << ", " << d.uvSum << ", "
         << d.indexHash << "ull}";
}

int64_t Grid(float value)
{
    return std::llround(double(value) * 1e4);
}

MeshDigest Digest(OrrinEngine::Mesh* mesh)
{
    MeshDigest digest;
    ScriptRuntime::ArrayOf<Vector3>* vertices = mesh->get_vertices();
    ScriptRuntime::ArrayOf<OrrinEngine::Vector2>* uv = mesh->get_uv();
    ScriptRuntime::ArrayOf<int32_t>* indices = mesh->get_triangles();
    digest.vertices = vertices->get_Length();
    digest.indices = indices->get_Length();
    // Weighted by position in the array, so a reordering shows.
    for (int32_t i = 0; i < vertices->get_Length(); ++i)
    {
        const Vector3 v = (*vertices)[i];
        digest.positionSum += (i + 1) * (Grid(v.x) + 3 * Grid(v.y) + 7 * Grid(v.z));
    }
    for (int32_t i = 0; i < uv->get_Length(); ++i)
        digest.uvSum += (i + 1) * (Grid((*uv)[i].x) + 3 * Grid((*uv)[i].y));
    for (int32_t i = 0; i < indices->get_Length(); ++i)
        digest.indexHash = (digest.indexHash ^ uint32_t((*indices)[i])) * 1099511628211ull;
    return digest;
}

struct Worst
{
    float error = 0.0f;
    float at = 0.0f;
    void Note(float e, float where)
    {
        if (e > error)
        {
            error = e;
            at = where;
        }
    }
};

// The developer components' cardinal loop: four points, the looping wrap, a knot at each point and the rolls between
// them; the orbiting camera and the test behaviour come through the build.
void CheckDeveloperComponents()
{
    auto* cardinal = Find<Game::Spline>("Cardinal Loop");
    ASSERT_NE(cardinal, nullptr);
    EXPECT_EQ(cardinal->GetPointCount(), 4);
    EXPECT_EQ(cardinal->GetPoint(-1), cardinal->points->get_Item(3));
    EXPECT_NEAR(Vector3::Distance(cardinal->GetPositionWorld(2.0f), cardinal->points->get_Item(2)->get_positionWorld()),
                0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(cardinal->GetPositionWorld(4.0f), cardinal->GetPositionWorld(0.0f)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cardinal->GetRoll(2.0f), 20.0f);
    auto* orbit = Find<Game::SmoothCameraOrbit>("Orbit Camera");
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->target, Find<OrrinEngine::Transform>("Loop"));
    auto* test = Find<Game::TestBehaviour>("Test Behaviour");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(test->startValue), "start");
}

// The tinted walls' material before their tint starts: the buildings' shared one.
int32_t s_SharedWallsID = 0;

void NoteSharedWalls()
{
    auto* walls = Find<OrrinEngine::MeshRenderer>("Tinted Walls");
    ASSERT_NE(walls, nullptr);
    ASSERT_NE(walls->get_sharedMaterial(), nullptr);
    s_SharedWallsID = walls->get_sharedMaterial()->GetInstanceID();
}

void ExpectColor(const ColorRGBAf& seen, const ColorRGBAf& expected, const char* which)
{
    EXPECT_NEAR(seen.r, expected.r, 1e-3f) << which;
    EXPECT_NEAR(seen.g, expected.g, 1e-3f) << which;
    EXPECT_NEAR(seen.b, expected.b, 1e-3f) << which;
}

// The tint's Start asked for renderer.material: the renderer now draws with its own procedural clone of the walls'
// material (so its textures are still generated), coloured; the shared material keeps its sandstone colour.
void CheckTintedWalls()
{
    auto* walls = Find<OrrinEngine::MeshRenderer>("Tinted Walls");
    ASSERT_TRUE(walls && walls->get_sharedMaterial());
    auto* own = dynamic_cast<Orrin::Material*>(::Object::IDToPointer(walls->get_sharedMaterial()->GetInstanceID()));
    auto* shared = dynamic_cast<Orrin::Material*>(::Object::IDToPointer(s_SharedWallsID));
    ASSERT_TRUE(own && shared);
    ASSERT_NE(own, shared);
    EXPECT_EQ(shared->GetClassID(), ProceduralMaterial::kClassID);
    EXPECT_EQ(own->GetClassID(), ProceduralMaterial::kClassID);
    EXPECT_EQ(own->GetOwnerRenderer(), walls->GetInstanceID());
    EXPECT_STREQ(own->GetName(), "BuildingWalls (Instance)");
    const FastPropertyName color("_Color");
    ExpectColor(own->GetColor(color), ColorRGBAf(0.3f, 0.8f, 0.4f), "own copy");
    ExpectColor(shared->GetColor(color), ColorRGBAf(0.88f, 0.75f, 0.57f), "shared");
}

// Runs once the level is in, before any of its behaviours starts.
void CheckLevel()
{
    Game::BendySpline* loop = Find<Game::BendySpline>("Loop");
    Game::BendySpline* path = Find<Game::BendySpline>("Path");
    Game::BendySpline* lane1 = Find<Game::BendySpline>("Lane1");
    Game::BendySpline* lane2 = Find<Game::BendySpline>("Lane2");
    ASSERT_TRUE(loop && path && lane1 && lane2);
    for (Game::BendySpline* spline : {loop, path, lane1, lane2})
        spline->RefreshImmediately();
    EXPECT_EQ(loop->get_ControlPointCount(), 8);
    EXPECT_EQ(loop->get_Count(), 8);
    EXPECT_EQ(path->Interpolation, Game::BendyInterpolation::TCB);

    // References in either direction of the file, to behaviours and within the junction, come through the build
    // and the load.
    auto* renderer = Find<Game::GLBendyRenderer>("Main Camera");
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->Splines->get_Length(), 6);
    EXPECT_EQ((*renderer->Splines)[0], loop);
    EXPECT_EQ((*renderer->Splines)[3], Find<Game::BendySpline>("Star"));
    EXPECT_EQ((*renderer->Splines)[4], lane2);
    EXPECT_EQ((*renderer->Splines)[5], Find<Game::BendySpline>("Bridge"));
    auto* align = Find<Game::AlignSpline>("Bridge");
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->incommingAlign, path);
    EXPECT_EQ(align->outgoingAlign, loop);
    EXPECT_TRUE(align->execute);
    EXPECT_FLOAT_EQ(align->alignDistance, 2.0f);
    auto* follower = Find<Game::FollowGameObject>("Loop Follower");
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->followGameObject, Find<Game::SplineWalker>("Loop Walker")->get_transform().Get());
    EXPECT_EQ(renderer->Colors->get_Length(), 4);
    auto* ribbon = Find<Game::SplinePathMeshBuilder>("Ribbon");
    auto* tube = Find<Game::SplinePathMeshBuilder>("Tube");
    auto* markers = Find<Game::SplinePathCloneBuilder>("Markers");
    ASSERT_TRUE(ribbon && tube && markers);
    EXPECT_EQ(ribbon->Spline, loop);
    EXPECT_EQ(tube->Spline, path);
    EXPECT_EQ(markers->Spline, path);
    Game::BendySplineSegment* junction = lane1->get_ControlPoints()->get_Item(2);
    Game::BendySplineSegment* entry = lane2->get_ControlPoints()->get_Item(0);
    Game::BendyConnection* connection = junction->get_Connection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->Other, entry);
    ASSERT_EQ(entry->ConnectedBy->get_Count(), 1);
    EXPECT_EQ(entry->ConnectedBy->get_Item(0), junction);
    EXPECT_EQ(ScriptRuntime::ToUtf8(connection->Tags), "Lane1 Lane1Rev");

    // A walker tagged for the lane crosses the junction into the second spline.
    Game::BendySpline* on = lane1;
    float tf = 0.9f;
    int32_t direction = 1;
    auto* tags = ScriptRuntime::ArrayOf<System::String*>::New(1);
    (*tags)[0] = System::String::New("Lane1");
    const float step = 0.2f * lane1->get_Length() + 1.0f;
    on->MoveByConnection(on, tf, direction, step, Game::BendyClamping::Clamp, 1, tags);
    EXPECT_EQ(on, lane2);

    // Baked against live at a thousand TFs of each spline, each measure's worst case with its TF. The tangents
    // are both tables'; past the last sample of a lane whose end continues through the junction the baked one
    // turns toward the next lane, as a baked curve's ghost points make it, and the live one does not.
    for (Game::BendySpline* spline : {loop, path, lane1, lane2})
    {
        SCOPED_TRACE(ScriptRuntime::ToUtf8(spline->get_name()));
        Game::IBendyBaked* baked = Game::BendyBakedFactory::Create(spline, -1);
        ASSERT_NE(baked, nullptr);
        EXPECT_NEAR(baked->get_Length(), spline->get_Length(), 1e-3f);
        const float lastSample =
            spline == lane1 ? 1.0f - 1.0f / float(spline->Granularity * spline->get_Count()) : 1.0f;
        Worst position, tangent, distance, parameter;
        for (int i = 0; i < 1000; ++i)
        {
            const float at = float(i) / 999.0f;
            position.Note(Vector3::Distance(baked->Interpolate(at), spline->Interpolate(at)), at);
            if (at <= lastSample)
                tangent.Note(Vector3::Distance(baked->GetTangentFast(at), spline->GetTangentFast(at)), at);
            distance.Note(std::fabs(baked->TFToDistance(at) - spline->TFToDistance(at)), at);
            const float travelled = at * spline->get_Length();
            parameter.Note(std::fabs(baked->DistanceToTF(travelled) - spline->DistanceToTF(travelled)), at);
        }
        EXPECT_LE(position.error, 1e-3f) << "Interpolate at TF " << position.at;
        EXPECT_LE(tangent.error, 1e-3f) << "GetTangentFast at TF " << tangent.at;
        EXPECT_LE(distance.error, 1e-3f) << "TFToDistance at TF " << distance.at;
        EXPECT_LE(parameter.error, 1e-3f) << "DistanceToTF at " << parameter.at << " of the length";
    }

    // The group of both lanes is one path, the second lane starting where the first ends.
    auto* lanes = Find<Game::BendySplineGroup>("Lanes");
    ASSERT_NE(lanes, nullptr);
    lanes->RefreshImmediately(true, true, false);
    ASSERT_EQ(lanes->get_Count(), 2);
    EXPECT_NEAR(lanes->get_Length(), lane1->get_Length() + lane2->get_Length(), 1e-4f);
    EXPECT_FLOAT_EQ((*lanes->get_Distances())[1], lane1->get_Length());
    EXPECT_EQ(lanes->TFToSpline(0.75f), lane2);

    // The star: forty points of the superformula, none closer than the weld threshold.
    auto* shaper = Find<Game::SplineShaper>("Star");
    ASSERT_NE(shaper, nullptr);
    shaper->RefreshImmediately();
    EXPECT_EQ(shaper->get_Spline()->get_ControlPointCount(), 40);

    // What the builders make of the level, as a golden table. The ribbon: 36 rings of a line, its chord turning
    // 5 degrees every 10 of the circle, and two caps of 2 vertices. The tube: 52 rings of 9, the last two almost
    // together at the end (fiftieths summed in floats stop short of 1), and two caps of 10. The rail: rings of a
    // hollow rectangle's two loops every half unit of the first lane, and its two caps of 8. Fourteen markers.
    auto* rail = Find<Game::SplinePathMeshBuilder>("Rail");
    ASSERT_NE(rail, nullptr);
    ribbon->Refresh();
    tube->Refresh();
    rail->Refresh();
    markers->Refresh(true);
    const struct
    {
        Game::SplinePathMeshBuilder* builder;
        MeshDigest digest;
    } meshes[] = {
        {ribbon, {76, 420, 1807012676, 66094872, 4317377227677122226ull}},
        {tube, {488, 2808, 127833613875, 2898545856, 4578118685367099518ull}},
        {rail, {128, 672, 9631732105, 189500000, 526399159832151081ull}},
    };
    for (const auto& mesh : meshes)
    {
        OrrinEngine::Mesh* built =
            mesh.builder->get_gameObject()->GetComponent<OrrinEngine::MeshFilter>()->get_sharedMesh();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(Digest(built), mesh.digest) << ScriptRuntime::ToUtf8(mesh.builder->get_gameObject()->get_name());
    }
    OrrinEngine::Transform* copies = markers->get_transform();
    int64_t positions = 0;
    for (int32_t i = 0; i < copies->get_childCount(); ++i)
    {
        const Vector3 p = copies->GetChild(i)->get_position();
        positions += (i + 1) * (Grid(p.x) + 3 * Grid(p.y) + 7 * Grid(p.z));
    }
    EXPECT_EQ(copies->get_childCount(), 14);
    EXPECT_EQ(positions, 102251428);
    CheckDeveloperComponents();
    NoteSharedWalls();
}

// The overlay's entry in a slot, or null when the slot has no callback.
Game::CustomFunction* OverlayFunction(int32_t slot)
{
    Game::Vorrel* overlay = Game::Vorrel::get_Instance();
    if (!overlay || !overlay->m_CustomFunctions)
        return nullptr;
    Game::CustomFunction* entry = overlay->m_CustomFunctions->get_Item(slot);
    return entry && entry->m_Callback ? entry : nullptr;
}

// The chain's bones where its aligner put them on its first update: the reference chain's proportions (a tenth
// and three tenths) stretched to the guide, the last bone at the guide's end, and the pose baked into "Copy".
void CheckAlignedBones()
{
    auto* guide = Find<Game::BendySpline>("Bone Guide");
    auto* aligner = Find<Game::AlignBonesToSpline>("Bone Chain");
    ASSERT_TRUE(guide && aligner);
    EXPECT_FALSE(aligner->Execute);
    const struct
    {
        const char* bone;
        float tf;
    } bones[] = {{"Bone Chain/Base", 0.0f},
                 {"Bone Chain/Base/Top", guide->DistanceToTF(0.25f * guide->get_Length())},
                 {"Bone Chain/Base/Top/End", 1.0f}};
    for (const auto& bone : bones)
    {
        auto* transform = Find<OrrinEngine::Transform>(bone.bone);
        ASSERT_NE(transform, nullptr) << bone.bone;
        EXPECT_NEAR(Vector3::Distance(transform->get_position(), guide->Interpolate(bone.tf)), 0.0f, 1e-4f)
            << bone.bone;
    }
    auto* skinned = Find<OrrinEngine::SkinnedMeshRenderer>("Bone Chain");
    auto* copy = Find<OrrinEngine::MeshFilter>("Copy");
    ASSERT_TRUE(skinned && copy);
    ASSERT_NE(copy->get_sharedMesh(), nullptr);
    EXPECT_EQ(copy->get_sharedMesh()->get_vertexCount(), skinned->get_sharedMesh()->get_vertexCount());
    auto* materials = copy->get_gameObject()->GetComponent<OrrinEngine::MeshRenderer>()->get_sharedMaterials();
    ASSERT_EQ(materials->get_Length(), 1);
    EXPECT_EQ((*materials)[0], (*skinned->get_sharedMaterials())[0]);
}

// The camera filter tool's overlay entry, and its steps through a list whose classes the build lacks: none is on
// the camera, and the index wraps either way.
void CheckCameraFilters()
{
    auto* filters = Find<Game::DebugCameraFXManager>("Camera FX Debug");
    ASSERT_NE(filters, nullptr);
    Game::CustomFunction* entry = OverlayFunction(Game::VorrelHelper::FuncId_CameraFXDebug);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_DisplayName->ToUtf8(), "Camera Filter Test: OFF");
    ScriptRuntime::Ref<OrrinEngine::GameObject> camera = OrrinEngine::GameObject::Find(System::String::New("Main Camera"));
    ASSERT_NE(camera.Get(), nullptr);
    EXPECT_EQ(camera->GetComponent((*filters->AllFilters)[0]), nullptr);
    filters->PrevFilter();
    EXPECT_EQ(filters->_currentFilter, 92);
    filters->NextFilter();
    EXPECT_EQ(filters->_currentFilter, 0);
    filters->ClearFilter();
    EXPECT_EQ(filters->_currentFilter, -1);
}

// The quality toggles' overlay entry and their scene delegates: setting bits 0 and 2 twice turns world shadows to
// the lower level and back and the global particles off and on; the bloom toggle, with no bloom on the camera,
// leaves its bit alone; the hero's shadow and the decorations, with no hero or game controller in the lab, flip only
// their bits. The lab's own quality level is put back.
void CheckQualityToggles()
{
    auto* toggles = Find<Game::OptimisationManager>("Optimisation");
    ASSERT_NE(toggles, nullptr);
    Game::CustomFunction* entry = OverlayFunction(Game::VorrelHelper::FuncId_Optimisation);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_DisplayName->ToUtf8(), "Optimisation");
    ASSERT_EQ(toggles->m_ControlList->get_Count(), 6);
    EXPECT_EQ(ScriptRuntime::ToUtf8(toggles->FindMe(2)->m_ButtonName), "Global Particles");
    const int32_t level = OrrinEngine::QualitySettings::GetQualityLevel();
    toggles->Init(0b101);
    EXPECT_EQ(toggles->m_CurrentBits, 0b101);
    EXPECT_EQ(OrrinEngine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(toggles->m_GlobalParticleToggle);
    toggles->Init(0b101);
    EXPECT_EQ(toggles->m_CurrentBits, 0);
    EXPECT_EQ(OrrinEngine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_TRUE(toggles->m_GlobalParticleToggle);
    toggles->FindMe(3)->m_EventDelegate->Execute();
    EXPECT_EQ(toggles->m_CurrentBits, 0);
    toggles->Init(0b110000);
    EXPECT_EQ(toggles->m_CurrentBits, 0b110000);
    toggles->Init(0b110000);
    EXPECT_EQ(toggles->m_CurrentBits, 0);
    OrrinEngine::QualitySettings::SetQualityLevel(level, true);
}

// The lab's frame, counted from the level's load (the played frame of the same number), on which the quality
// toggles' panel is opened and drawn; it is closed on the next one.
constexpr int32_t kPanelFrame = 5;

// The quality toggles' panel as the lab's UI controller lists it, or null.
UiToolkit::UIPanel* QualityPanel()
{
    Game::UI* ui = Game::UI::get_Instance();
    return ui ? ui->GetPanel(System::String::New("OptimisationUI")) : nullptr;
}

ScriptRuntime::Ref<OrrinEngine::Transform> PanelChild(const char* path)
{
    UiToolkit::UIPanel* panel = QualityPanel();
    return panel ? panel->get_transform()->Find(System::String::New(path)) : nullptr;
}

bool PanelShown()
{
    UiToolkit::UIPanel* panel = QualityPanel();
    return panel && panel->get_gameObject()->get_activeSelf();
}

bool TickShown(OrrinEngine::Transform* button)
{
    return button->Find(System::String::New("Sprite Tick"))->get_gameObject()->get_activeSelf();
}

// A tap on the button's centre as the UI camera takes it: the camera's hit test finds the button there, and the
// click goes to what it found.
void Click(OrrinEngine::Transform* button)
{
    auto* eye = Find<OrrinEngine::Camera>("UI Root/Camera");
    ASSERT_NE(eye, nullptr);
    ASSERT_TRUE(UiToolkit::UICamera::Raycast(eye->WorldToScreenPoint(button->get_position())))
        << button->get_name()->ToUtf8();
    ASSERT_EQ(UiToolkit::UICamera::hoveredObject, button->get_gameObject().Get()) << button->get_name()->ToUtf8();
    UiToolkit::UICamera::Notify(UiToolkit::UICamera::hoveredObject, "OnClick", nullptr);
}

// The grid's buttons in list order, each labelled with its control's name and ticked exactly while its bit is clear.
void ExpectButtons(OrrinEngine::Transform* grid, Game::OptimisationManager* toggles)
{
    ASSERT_EQ(grid->get_childCount(), toggles->m_ControlList->get_Count());
    for (int32_t i = 0; i < grid->get_childCount(); ++i)
    {
        OrrinEngine::Transform* button = grid->GetChild(i);
        Game::OptimisationControl* control = toggles->m_ControlList->get_Item(i);
        EXPECT_EQ(button->get_name()->ToUtf8(), "Button0" + std::to_string(i));
        EXPECT_EQ(button->Find(System::String::New("Label"))->GetComponent<UiToolkit::UILabel>()->get_text()->ToUtf8(),
                  ScriptRuntime::ToUtf8(control->m_ButtonName));
        EXPECT_EQ(TickShown(button), (toggles->m_CurrentBits & (1 << control->m_Bit)) == 0) << i;
    }
}

// The overlay's "Optimisation" entry pauses the lab and opens the panel with a button per toggle; two presses of
// the world-shadow button set quality level 2, then 1, the tick following; the panel's way out resumes time, and
// reopening it after a camera-particles press ticks only the clear bits. The reopened panel stays up for the
// picture with time running (so the lab moves on as it would), and closes on the next frame.
void CheckQualityPanel()
{
    auto* toggles = Find<Game::OptimisationManager>("Optimisation");
    Game::CustomFunction* entry = OverlayFunction(Game::VorrelHelper::FuncId_Optimisation);
    ASSERT_TRUE(toggles && entry);
    ASSERT_FALSE(PanelShown());
    const int32_t level = OrrinEngine::QualitySettings::GetQualityLevel();
    entry->m_Callback->Invoke();
    EXPECT_EQ(OrrinEngine::Time::get_timeScale(), 0.0f);
    ASSERT_TRUE(PanelShown());
    ScriptRuntime::Ref<OrrinEngine::Transform> grid = PanelChild("Grid");
    ASSERT_TRUE(grid.Get() && grid->GetComponent<UiToolkit::UIGrid>().Get());
    ExpectButtons(grid.Get(), toggles);
    EXPECT_EQ(ScriptRuntime::ToUtf8(toggles->m_ControlList->get_Item(0)->m_EventDelegate->get_methodName()),
              "CallbackWorldShadow");

    ScriptRuntime::Ref<OrrinEngine::Transform> shadows = grid->GetChild(0);
    Click(shadows.Get());
    EXPECT_EQ(OrrinEngine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_FALSE(TickShown(shadows.Get()));
    Click(shadows.Get());
    EXPECT_EQ(OrrinEngine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(toggles->m_CurrentBits, 0);
    EXPECT_TRUE(TickShown(shadows.Get()));
    Click(grid->GetChild(1));
    EXPECT_EQ(toggles->m_CurrentBits, 0b10);
    OrrinEngine::QualitySettings::SetQualityLevel(level, true);

    Click(PanelChild("Exit").Get());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(OrrinEngine::Time::get_timeScale(), 1.0f);

    entry->m_Callback->Invoke();
    ASSERT_TRUE(PanelShown());
    ExpectButtons(PanelChild("Grid").Get(), toggles);
    EXPECT_FALSE(TickShown(PanelChild("Grid")->GetChild(1)));
    OrrinEngine::Time::set_timeScale(1.0f);
}

void CloseQualityPanel()
{
    if (ScriptRuntime::Ref<OrrinEngine::Transform> exit = PanelChild("Exit"); exit.Get())
        Click(exit.Get());
    EXPECT_FALSE(PanelShown());
}

// The editing tool raised the span's end along its up axis until the span was 8 m long, within a step.
void CheckSnappedSpan()
{
    auto* span = Find<Game::BendySpline>("Stretched Span");
    auto* end = Find<OrrinEngine::Transform>("Stretched Span/CP001");
    ASSERT_TRUE(span && end);
    EXPECT_GE(span->get_Length(), 8.0f);
    EXPECT_LT(span->get_Length(), 8.02f);
    const Vector3 position = end->get_position();
    EXPECT_FLOAT_EQ(position.x, -14.0f);
    EXPECT_FLOAT_EQ(position.z, -1.0f);
    EXPECT_NEAR(position.y, std::sqrt(8.0f * 8.0f - 5.0f * 5.0f), 0.02f);
}

// The developer tools beside the splines, once their Starts and first updates have run.
void CheckDeveloperTools()
{
    CheckSnappedSpan();
    CheckAlignedBones();
    CheckTintedWalls();
    CheckCameraFilters();
    CheckQualityToggles();
}

// What the level's own updates made of the bridge and the follower, seen at the start of every frame.
struct LabWatch
{
    int32_t frames = 0;
    int32_t bridgePoints = 0;
    float inEnd = -1.0f, inStep = -1.0f, inFar = -1.0f;
    float outEnd = -1.0f, outStep = -1.0f, outFar = -1.0f;
    float followDistance = -1.0f, followHeight = -1.0f;
    float repeatMinZ = 0.0f, repeatLengthZ = 0.0f;
    // The lane runner: the lane it is on, how far it has walked in all, and how far it stands off its lane's point.
    bool runnerOnSecondLane = false;
    float runnerWalked = -1.0f, runnerTime = 0.0f, runnerOffLane = -1.0f;
};
LabWatch s_LabWatch;

void WatchLab()
{
    LabWatch& watch = s_LabWatch;
    Game::BendySpline* bridge = Find<Game::BendySpline>("Bridge");
    Game::BendySpline* path = Find<Game::BendySpline>("Path");
    Game::BendySpline* loop = Find<Game::BendySpline>("Loop");
    auto* follower = Find<Game::FollowGameObject>("Loop Follower");
    if (!bridge || !path || !loop || !follower)
        return;
    if (++watch.frames == 3)
        CheckDeveloperTools();
    if (watch.frames == kPanelFrame)
        CheckQualityPanel();
    if (watch.frames == kPanelFrame + 1)
        CloseQualityPanel();
    if (auto* reference = Find<Game::DeformToSplineReference>("Marker"))
    {
        watch.repeatMinZ = reference->repeatMinZ;
        watch.repeatLengthZ = reference->repeatLengthZ;
    }
    auto* points = bridge->get_ControlPoints();
    watch.bridgePoints = points->get_Count();
    if (watch.bridgePoints == 6)
    {
        auto at = [points](int32_t i) { return points->get_Item(i)->get_Position(); };
        const Vector3 pathEnd = path->get_ControlPoints()->get_Item(path->get_ControlPointCount() - 1)->get_Position();
        const Vector3 loopStart = loop->get_ControlPoints()->get_Item(0)->get_Position();
        watch.inEnd = Vector3::Distance(at(0), pathEnd);
        watch.inStep = Vector3::Distance(at(1), at(0));
        watch.inFar = Vector3::Distance(at(2), at(0));
        watch.outEnd = Vector3::Distance(at(5), loopStart);
        watch.outStep = Vector3::Distance(at(4), at(5));
        watch.outFar = Vector3::Distance(at(3), at(5));
    }
    auto* runner = Find<Game::TrackSplineWalker>("Lane Runner");
    auto* lane1 = Find<Game::TrackRefSpline>("Lane1");
    auto* lane2 = Find<Game::TrackRefSpline>("Lane2");
    if (runner && lane1 && lane2 && runner->currentSpline != nullptr)
    {
        watch.runnerOnSecondLane = runner->currentSpline == lane2;
        watch.runnerWalked = runner->currentDist + (watch.runnerOnSecondLane ? lane1->get_Length() : 0.0f);
        watch.runnerTime = OrrinEngine::Time::get_time();
        Game::TrackRefSpline* on = runner->currentSpline;
        const Vector3 point = on->InterpolateFast(on->DistanceToTF(runner->currentDist));
        watch.runnerOffLane = Vector3::Distance(point, runner->get_transform()->get_position());
    }
    const Vector3 own = follower->get_transform()->get_position();
    const Vector3 target = follower->followGameObject->get_position();
    watch.followDistance = Vector3::Distance(own - Vector3(0.0f, 1.0f, 0.0f), target);
    watch.followHeight = own.y - target.y;
}

void StartWatchingLab()
{
    SetPerFrameHook(kHookAfterTimeUpdate, &WatchLab);
}

class SplineLevelTest : public testing::TestWithParam<LevelRun>
{
};

// The checks at load run on OpenGL ES 3 alone; every device draws the level, the path's polyline hidden inside
// its tube and the loop's along the middle of its ribbon.
TEST_P(SplineLevelTest, PlayedAndDrawn)
{
    const LevelRun& run = GetParam();
    // The engine starts once per process: each run happens in a child that runs this case alone.
    if (std::getenv(kChildVariable) == nullptr)
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        const RunResult child = RunSelfInChild(kChildVariable, "Levels/SplineLevelTest." + name);
        EXPECT_EQ(child.status, 0) << child.output;
        return;
    }
    const fs::path dataBuilder = DataBuilderProgram();
    if (dataBuilder.empty())
        GTEST_SKIP() << "the data builder is not built in " << GRUM_BUILD_DIR;
    RunEntryCleanup cleanup;
    TempFolder temp("grum-splines");
    ASSERT_TRUE(temp.Valid());
    const fs::path folder = temp.Path();
    PrepareContent(folder);
    RunResult built = BuildLevelData(dataBuilder, folder, true);
    ASSERT_EQ(built.status, 0) << built.output;

    // The start scene's frame, then the level's sixty.
    LevelPlay play(folder, 61, run, fs::path(GRUM_TEST_FIXTURES) / "light-effects" / "Phone.profile",
                   "splines.png");
    CallbackArray& loaded = GetGlobalCallbacks()[kCallbackLevelLoaded];
    const bool checked = run.gles == 3 && !run.metal;
    if (checked)
    {
        // The frame with the quality toggles' panel is drawn and saved too (after the start scene's frame and the frame that loads the lab).
        play.options.framesDir = (folder / "frames").string();
        play.options.framesAt = {kPanelFrame + 2, 61};
        ASSERT_TRUE(loaded.Register(&PastTheStartScene<&CheckLevel>));
        ASSERT_TRUE(loaded.Register(&PastTheStartScene<&StartWatchingLab>));
    }
    const int status = play.Run();
    loaded.Unregister(&PastTheStartScene<&CheckLevel>);
    loaded.Unregister(&PastTheStartScene<&StartWatchingLab>);
    SetPerFrameHook(kHookAfterTimeUpdate, nullptr);
    ASSERT_EQ(status, 0);
    if (checked)
    {
        // The bridge laid out once from the path's end (2 units, the second point at a quarter of them) into the
        // loop's start the same way; the follower held 1.5 from the walker, within the walker's one frame of
        // travel, and 1 above it.
        const LabWatch& watch = s_LabWatch;
        EXPECT_GT(watch.frames, 30);
        EXPECT_EQ(watch.bridgePoints, 6);
        EXPECT_NEAR(watch.inEnd, 0.0f, 1e-4f);
        EXPECT_NEAR(watch.inStep, 0.5f, 1e-4f);
        EXPECT_NEAR(watch.inFar, 2.0f, 1e-4f);
        EXPECT_NEAR(watch.outEnd, 0.0f, 1e-4f);
        EXPECT_NEAR(watch.outStep, 0.5f, 1e-4f);
        EXPECT_NEAR(watch.outFar, 2.0f, 1e-4f);
        EXPECT_NEAR(watch.followDistance, 1.5f, 0.2f);
        EXPECT_NEAR(watch.followHeight, 1.0f, 1e-3f);
        // The marker's slab is the cube's unscaled depth, not the authored 0 and 10.
        EXPECT_FLOAT_EQ(watch.repeatMinZ, -0.5f);
        EXPECT_FLOAT_EQ(watch.repeatLengthZ, 1.0f);
        // The runner walked on from the first track lane into the second at the junction, 4 units a second since
        // the first frame (the walk of the frame seen lies ahead of the look), standing on its lane's point.
        EXPECT_TRUE(watch.runnerOnSecondLane);
        EXPECT_NEAR(watch.runnerWalked, 4.0f * watch.runnerTime, 0.3f);
        EXPECT_NEAR(watch.runnerOffLane, 0.0f, 1e-3f);
    }

    ImageRGBA8 picture;
    ASSERT_TRUE(ReadPngRGBA8(play.options.screenshot, picture));
    const ImageComparison result = CompareLevelPicture(picture, run);
    EXPECT_TRUE(result.matches) << result.message;
    if (checked)
    {
        // The panel over the lab: six labelled buttons in two columns, the camera particles' without its tick.
        ImageRGBA8 panel;
        ASSERT_TRUE(ReadPngRGBA8(OrrinFrameFileName(play.options.framesDir, kPanelFrame + 2), panel));
        const ImageComparison shown =
            CompareWithReference(panel, "spline-lab-optimisation-panel-gles3", run.Tolerance());
        EXPECT_TRUE(shown.matches) << shown.message;
    }
}

// On Metal the polylines, drawn as line primitives, are rasterised apart by the two drivers (single pixels along
// the loop's white line and the blue and green curve: 63 of 43,200 beyond 2): the two-device rule.
INSTANTIATE_TEST_SUITE_P(Levels, SplineLevelTest,
                         testing::Values(LevelRun{3, "spline-path-mesh-gles3"}, LevelRun{2, "spline-path-mesh-gles2"},
                                         LevelRun{3, "spline-path-mesh-gles3", true, true}),
                         LevelRunName);
} // namespace

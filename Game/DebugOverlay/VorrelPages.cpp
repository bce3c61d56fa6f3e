/*
 * Shows three inspection pages: text lines stored by game code, facts about the application and
 * device, and a browsable tree of the scene's transforms. An Init function installs the page's
 * draw function and sizes the window, and the draw function then rebuilds the page from current
 * data on each GUI event. The tree works from a list of roots gathered by HierarchyRefresh and a
 * selection list with one entry per depth, so one branch is open at a time. The pages share the
 * scroll position, the tab index and the m_tCount loop counter.
 */
#include "Game/DebugOverlay/VorrelPrivate.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/Maths/BoneWeight.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "ScriptApi/Transform/Transform.h"

// The application, system and hierarchy pages.

namespace Game
{

using OrrinEngine::GUI;
using OrrinEngine::GUILayout;
using OrrinEngine::Rect;
using OrrinEngine::Transform;
using ScriptRuntime::Literal;
using System::String;

namespace
{
// A string is already an object, so it goes to String::Format as it is, while numbers, flags and
// enums need the boxing in PageValue.
System::Object* PageText(String* text)
{
    return reinterpret_cast<System::Object*>(text);
}

template <class T>
System::Object* PageValue(T value)
{
    return ScriptRuntime::Box(value);
}

void PageLine(const char* format, System::Object* value)
{
    GUILayout::Label(String::Format(String::New(format), value));
}

// Three decimals per component: (1, 2.5, 0) reads "(1.000, 2.500, 0.000)".
String* PageVector(OrrinEngine::Vector3 v)
{
    auto part = [](float value) {
        return reinterpret_cast<System::Object*>(ScriptRuntime::NumberToString(value, Literal<"f3">()));
    };
    return String::Format(Literal<"({0}, {1}, {2})">(), part(v.x), part(v.y), part(v.z));
}

// The engine's own test treats a destroyed object like null, which a plain pointer comparison
// would miss. The page holds transforms between refreshes, so they can die while still listed.
bool PageAlive(Transform* transform)
{
    return OrrinEngine::Object::op_Implicit(transform);
}
}

// Clears the per-frame step of the page before and starts at the top, since the scroll position is
// shared. The tab index is left alone, so the draw functions must cope with an index set on
// another page.
void Vorrel::OpenPage(OrrinEngine::WindowFunction* draw)
{
    m_UpdateScreen = nullptr;
    m_DrawScreen = draw;
    m_ScrollPos = OrrinEngine::Vector2(0, 0);
}

// The new size goes in before DoTitleBar runs, and x and y are not touched.
void Vorrel::SizeWindow(float width, float height)
{
    m_WindowRect.set_width(width);
    m_WindowRect.set_height(height);
    DoTitleBar();
}

void Vorrel::Init_Application()
{
    OpenPage(Page<&Vorrel::Draw_Application>());
    SizeWindow(float(m_ScreenWidth) * 0.5f, float(m_ScreenHeight) * 0.5f);
}

void Vorrel::Init_System()
{
    OpenPage(Page<&Vorrel::Draw_System>());
    // The whole rectangle is replaced, so this page opens at the top left corner wherever the last
    // window stood: a 700 by 400 screen gives 630 by 200.
    m_WindowRect = Rect(0, 0, float(m_ScreenWidth) * 0.9f, float(m_ScreenHeight) * 0.5f);
    DoTitleBar();
}

void Vorrel::Init_Hierarchy()
{
    OpenPage(Page<&Vorrel::Draw_Hierarchy>());
    SizeWindow(float(m_ScreenWidth) * 0.75f, float(m_ScreenHeight) * 0.75f);
    m_HierarchySelection = ScriptRuntime::New<List<Transform*>>(8);
    // Entry 0 stands for the open root and must exist from the start, because Draw_Hierarchy reads
    // it without checking the count. Null means that no root is open.
    m_HierarchySelection->Add(nullptr);
    HierarchyRefresh();
}

void Vorrel::Draw_Application(int32_t)
{
    if (TopBar(Action<&Vorrel::Init_Menu>()))
        return;
    const int32_t tab = GUILayout::Toolbar(m_ToolbarIndex, m_ApplicationToolbarLabels);
    if (tab != m_ToolbarIndex)
        m_CalculateSize = true;
    m_ToolbarIndex = tab;
    // The returned position has to be stored; otherwise the view would fall back to its old place
    // on the next event.
    m_ScrollPos = GUILayout::BeginScrollView(m_ScrollPos);
    // The page table, or a single page in it, may be null until a first line arrives, and the tab
    // index may lie past the table. Each of these cases ends in the "NO DATA!" label.
    List<String*>* lines = m_ApplicationList && m_ToolbarIndex >= 0 && m_ToolbarIndex < m_ApplicationList->get_Length()
                               ? m_ApplicationList->Data()[m_ToolbarIndex]
                               : nullptr;
    if (lines)
        for (m_tCount = 0; m_tCount < lines->get_Count(); ++m_tCount)
            GUILayout::Label(lines->get_Item(m_tCount));
    else
        GUILayout::Label(Literal<"NO DATA!">());
    GUILayout::EndScrollView();
    GUI::DragWindow();
}

void Vorrel::Draw_System(int32_t)
{
    if (TopBar(Action<&Vorrel::Init_Menu>()))
        return;
    const int32_t tab = GUILayout::Toolbar(m_ToolbarIndex, m_SystemToolbarLabels);
    if (tab != m_ToolbarIndex)
        m_CalculateSize = true;
    m_ToolbarIndex = tab;
    m_ScrollPos = GUILayout::BeginScrollView(m_ScrollPos);
    GUILayout::BeginHorizontal();
    GUILayout::Space(10);
    GUILayout::BeginVertical();
    using OrrinEngine::Application;
    using OrrinEngine::SystemInfo;
    // Values are asked for again on each draw, so changing ones such as the orientation stay
    // current. An index without a case draws an empty page, and since the cases break rather than
    // return, the layout groups below are still closed.
    switch (m_ToolbarIndex)
    {
    case 0:
        PageLine("Data Path : {0}", PageText(Application::get_dataPath()));
        PageLine("Persistent Data Path : {0}", PageText(Application::get_persistentDataPath()));
        PageLine("Orrin Version : {0}", PageText(Application::get_orrinVersion()));
        PageLine("Platform Name : {0}", PageValue(Application::get_platform()));
        PageLine("Streamed Bytes : {0}", PageValue(Application::get_streamedBytes()));
        PageLine("System Language : {0}", PageValue(Application::get_systemLanguage()));
        PageLine("Level Count : {0}", PageValue(Application::get_levelCount()));
        PageLine("Run In Background : {0}", PageValue(Application::get_runInBackground()));
        PageLine("Web Security Enabled : {0}", PageValue(Application::get_webSecurityEnabled()));
        break;
    case 1:
    {
        PageLine("Device Model : {0}", PageText(SystemInfo::get_deviceModel()));
        PageLine("Device Name : {0}", PageText(SystemInfo::get_deviceName()));
        PageLine("Device Type : {0}", PageValue(SystemInfo::get_deviceType()));
        PageLine("Device Unique Identifier : {0}", PageText(SystemInfo::get_deviceUniqueIdentifier()));
        PageLine("Vibration : {0}", PageValue(SystemInfo::get_supportsVibration()));
        PageLine("Gyroscope : {0}", PageValue(SystemInfo::get_supportsGyroscope()));
        PageLine("Accelerometer : {0}", PageValue(SystemInfo::get_supportsAccelerometer()));
        PageLine("OS : {0}", PageText(SystemInfo::get_operatingSystem()));
        PageLine("System Memory Size : {0}", PageValue(SystemInfo::get_systemMemorySize()));
        PageLine("Processor Type : {0}", PageText(SystemInfo::get_processorType()));
        PageLine("Processor Count : {0}", PageValue(SystemInfo::get_processorCount()));
        PageLine("Device Orientation : {0}", PageValue(OrrinEngine::Input::get_deviceOrientation()));
        ScriptRuntime::ArrayOf<String*>* joysticks = OrrinEngine::Input::GetJoystickNames();
        const int32_t count = joysticks ? joysticks->get_Length() : 0;
        for (m_tCount = 0; m_tCount < count; ++m_tCount)
            GUILayout::Label(String::Format(Literal<"Joystick {0} : {1}">(), PageValue(m_tCount),
                                            PageText(joysticks->Data()[m_tCount])));
        break;
    }
    case 2:
    {
        const OrrinEngine::Resolution resolution = OrrinEngine::Screen::get_currentResolution();
        GUILayout::Label(String::Format(Literal<"Resolution : {0} x {1} @ {2}">(), PageValue(resolution.get_width()),
                                        PageValue(resolution.get_height()), PageValue(resolution.get_refreshRate())));
        GUILayout::Label(String::Format(Literal<"Display : {0} x {1}">(), PageValue(OrrinEngine::Screen::get_width()),
                                        PageValue(OrrinEngine::Screen::get_height())));
        PageLine("Graphics Device ID : {0}", PageValue(SystemInfo::get_graphicsDeviceID()));
        PageLine("Graphics Device Name: {0}", PageText(SystemInfo::get_graphicsDeviceName()));
        PageLine("Graphics Device Vendor: {0}", PageText(SystemInfo::get_graphicsDeviceVendor()));
        PageLine("Graphics Device Version: {0}", PageText(SystemInfo::get_graphicsDeviceVersion()));
        PageLine("DPI {0}", PageValue(OrrinEngine::Screen::get_dpi()));
        PageLine("Orientation {0}", PageValue(OrrinEngine::Screen::get_orientation()));
        PageLine("Graphics Memory Size : {0}", PageValue(SystemInfo::get_graphicsMemorySize()));
        PageLine("Shader Level : {0}", PageValue(SystemInfo::get_graphicsShaderLevel()));
        PageLine("Max Texture Size : {0}", PageValue(SystemInfo::get_maxTextureSize()));
        PageLine("Render Textures : {0}", PageValue(SystemInfo::get_supportsRenderTextures()));
        PageLine("Shadows : {0}", PageValue(SystemInfo::get_supportsShadows()));
        PageLine("Image Effects : {0}", PageValue(SystemInfo::get_supportsImageEffects()));
        PageLine("Stencil : {0}", PageValue(SystemInfo::get_supportsStencil()));
        PageLine("Sparse Textures : {0}", PageValue(SystemInfo::get_supportsSparseTextures()));
        PageLine("Render To Cubemap : {0}", PageValue(SystemInfo::get_supportsRenderToCubemap()));
        PageLine("Speaker Mode : {0}", PageValue(OrrinEngine::AudioSettings::get_speakerMode()));
        break;
    }
    default:
        break;
    }
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
    GUILayout::EndScrollView();
    GUI::DragWindow();
}

// Rebuilds the root list from a search of the scene and forgets the selected transform. Objects
// created later, or moved to the top level, appear after the next refresh.
void Vorrel::HierarchyRefresh()
{
    m_ScrollPos = OrrinEngine::Vector2(0, 0);
    // Clearing the root entry is enough to close the tree, as deeper entries are read only under
    // an open root.
    if (m_HierarchySelection && m_HierarchySelection->get_Count() > 0)
        m_HierarchySelection->set_Item(0, nullptr);
    m_SelectedTransfrom = nullptr;
    m_RootTransformList = ScriptRuntime::New<List<Transform*>>();
    System::Array* found = OrrinEngine::Object::FindObjectsOfType(ScriptRuntime::TypeObjectOf<Transform>());
    auto* transforms = reinterpret_cast<ScriptRuntime::ArrayOf<Transform*>*>(found);
    const int32_t count = transforms ? transforms->get_Length() : 0;
    for (m_tCount = 0; m_tCount < count; ++m_tCount)
    {
        Transform* transform = transforms->Data()[m_tCount];
        // A transform without a live parent is a root; the rest are reached through GetChild while
        // drawing.
        if (PageAlive(transform) && !OrrinEngine::Object::op_Implicit(transform->get_parent()))
            m_RootTransformList->Add(transform);
    }
}

void Vorrel::Draw_Hierarchy(int32_t)
{
    if (TopBar(Action<&Vorrel::Init_Menu>()))
        return;
    GUILayout::BeginHorizontal();
    // A refresh here clears the selection before the details below are drawn, so they are skipped
    // in the same pass.
    if (GUILayout::Button(Literal<"Refresh">(), OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(40)})))
        HierarchyRefresh();
    m_HierarchyTransformLocal = GUILayout::Toggle(m_HierarchyTransformLocal, Literal<"Local Transform">(),
                                                  OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(32)}));
    GUILayout::EndHorizontal();
    // Drawn ahead of the tree, so a row picked further down shows its details from the next pass
    // on.
    HierarchyDisplayTransform(m_SelectedTransfrom);
    Line(2);
    m_ScrollPos = GUILayout::BeginScrollView(m_ScrollPos);
    const int32_t roots = m_RootTransformList ? m_RootTransformList->get_Count() : 0;
    for (m_tCount = 0; m_tCount < roots; ++m_tCount)
    {
        Transform* root = m_RootTransformList->get_Item(m_tCount);
        // A root destroyed since the refresh is passed over.
        if (!PageAlive(root))
            continue;
        // Red marks an object whose own active flag is off; an object that is inactive only
        // because of a parent stays white.
        GUI::set_color(root->get_gameObject()->get_activeSelf() ? OrrinEngine::Color::get_white()
                                                                : OrrinEngine::Color::get_red());
        auto* options = OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(32)});
        if (m_HierarchySelection->get_Item(0) == root)
        {
            // m_tNoData serves here as a scratch flag for whether the open root's toggle is still
            // on.
            m_tNoData = GUILayout::Toggle(true, root->get_name(), options);
            // The branch draws with its own counter, so the walk over the roots keeps its place.
            const int32_t place = m_tCount;
            // Roots are depth 0, so their children start at depth 1 of the selection list.
            if (m_tNoData && root->get_childCount() > 0)
                Draw_Children(root, 1);
            m_tCount = place;
            // Closing the root leaves m_SelectedTransfrom as it was, so its details stay on view.
            if (!m_tNoData)
                m_HierarchySelection->set_Item(0, nullptr);
        }
        else if (GUILayout::Toggle(false, root->get_name(), options))
        {
            // Replacing entry 0 closes the root that was open before, and the new root's children
            // are drawn from the next pass. Deeper entries are kept: with A open at child B,
            // opening C and then A again finds B still open, unless another child was picked
            // meanwhile.
            m_HierarchySelection->set_Item(0, root);
            m_SelectedTransfrom = root;
        }
    }
    GUI::set_color(OrrinEngine::Color::get_white());
    GUILayout::EndScrollView();
    GUI::DragWindow();
}

// Draws one depth of the tree and calls itself for the open child. lLevel is the depth of these
// children and their index in the selection list. Each call indents by a further 20 units, so
// depth 2 stands 40 units in.
void Vorrel::Draw_Children(Transform* lRoot, int32_t lLevel)
{
    GUILayout::BeginHorizontal();
    GUILayout::Space(20);
    GUILayout::BeginVertical();
    const int32_t children = lRoot->get_childCount();
    // A local counter is needed because the recursion would overwrite a shared member.
    for (int32_t index = 0; index < children; ++index)
    {
        Transform* child = lRoot->GetChild(index);
        if (!PageAlive(child))
            continue;
        GUI::set_color(child->get_gameObject()->get_activeSelf() ? OrrinEngine::Color::get_white()
                                                                 : OrrinEngine::Color::get_red());
        auto* options = OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(32)});
        // Worked out anew for each child, since an earlier sibling may have lengthened the list in
        // this same loop.
        const bool reached = lLevel < m_HierarchySelection->get_Count();
        if (reached && m_HierarchySelection->get_Item(lLevel) == child)
        {
            if (GUILayout::Toggle(true, child->get_name(), options))
                Draw_Children(child, lLevel + 1);
            else
                m_HierarchySelection->set_Item(lLevel, nullptr);
        }
        else if (GUILayout::Toggle(false, child->get_name(), options))
        {
            if (reached)
                m_HierarchySelection->set_Item(lLevel, child);
            else
                m_HierarchySelection->Add(child);
            m_SelectedTransfrom = child;
        }
    }
    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
    GUI::set_color(OrrinEngine::Color::get_white());
}

// Shows the picked transform's state above the tree, and a preview of its texture when it has one.
// Null or a destroyed transform draws nothing.
void Vorrel::HierarchyDisplayTransform(Transform* lTransform)
{
    if (!PageAlive(lTransform))
        return;
    ScriptRuntime::Ref<OrrinEngine::GameObject> object = lTransform->get_gameObject();
    // The toggle's result is written back on each draw, so a click switches the real object in the
    // running scene.
    object->SetActive(GUILayout::Toggle(object->get_activeSelf(), lTransform->get_name()));
    if (m_HierarchyTransformLocal)
    {
        GUILayout::Label(String::Concat(Literal<"  localPos ">(), PageVector(lTransform->get_localPosition())));
        GUILayout::Label(
            String::Concat(Literal<"  localRot ">(), PageVector(lTransform->get_localRotation().get_eulerAngles())));
    }
    else
    {
        GUILayout::Label(String::Concat(Literal<"  WorldPos ">(), PageVector(lTransform->get_position())));
        GUILayout::Label(String::Concat(Literal<"  WorldRot ">(), PageVector(lTransform->get_rotation().get_eulerAngles())));
    }
    // The scale shown is the local one in both modes.
    GUILayout::Label(String::Concat(Literal<"  localScale    ">(), PageVector(lTransform->get_localScale())));
    // Objects without a mesh renderer, or whose renderer has no material, end with the text lines.
    auto* renderer = object->GetComponent<OrrinEngine::MeshRenderer>().Get();
    if (!OrrinEngine::Object::op_Implicit(renderer))
        return;
    // The shared material: asking for the renderer's own copy would change the scene being looked at.
    auto* material = reinterpret_cast<OrrinEngine::Material*>(renderer->get_sharedMaterial());
    if (!OrrinEngine::Object::op_Implicit(material))
        return;
    OrrinEngine::Texture* texture = material->get_mainTexture();
    // Placed by fixed coordinates outside the layout, flush with the right edge: in a window 525
    // wide the 100 by 100 preview starts at x 425.
    if (OrrinEngine::Object::op_Implicit(texture))
        GUI::DrawTexture(Rect(m_WindowRect.get_width() - 100, 80, 100, 100), texture);
}

}

/*
 * A viewer for a list of prefabs, driven by keys, by a paged button menu and by an optional timer.
 * Each route ends with one live instance in currentGO, its list position in counter and a caption
 * in currentGOInfo, which OnGUI draws. A chosen material is remembered and put on later instances
 * too. Start must run first, because it sorts the arrays that the indices refer to and works out
 * the page count. The steps registered as virtual are called through CallVirtual, so a derived
 * script class can replace them.
 */
#include "Game/CameraEffects/ParticleSpawner.h"

#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUIElement.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"

#include <algorithm>

namespace Game
{

using OrrinEngine::GUI;
using OrrinEngine::Rect;
using ScriptRuntime::Literal;
using System::String;

namespace
{
// Height of one menu row, equal to the height of the buttons drawn in it, so they stack without
// gaps.
constexpr float kSpawnerRow = 18;

// Sorts the script array in place, so every index taken later refers to the sorted order. Items
// with equal names keep their relative order. T has to be an engine object type, since the items
// are cast to Object to read their names.
template <class T>
void SpawnerSortByName(ScriptRuntime::ArrayOf<T*>* items)
{
    if (!items)
        return;
    std::stable_sort(items->Data(), items->Data() + items->get_Length(), [](T* a, T* b) {
        return String::Compare(reinterpret_cast<OrrinEngine::Object*>(a)->get_name(),
                               reinterpret_cast<OrrinEngine::Object*>(b)->get_name()) < 0;
    });
}

// Removes every occurrence of the given text: "FX_Fire" without "FX_" is shown as "Fire". The
// empty case is handled apart and returns the name as it is.
String* SpawnerCaption(String* name, String* removed)
{
    return String::IsNullOrEmpty(removed) ? name : name->Replace(removed, String::GetEmpty());
}

// Does nothing for an object without a renderer. The shared material is set, so the instance shows
// the material from the list itself and not a copy of its own.
void SpawnerPutMaterial(OrrinEngine::GameObject* go, OrrinEngine::Material* material)
{
    if (auto* renderer = reinterpret_cast<OrrinEngine::Renderer*>(go->get_renderer()))
        renderer->set_sharedMaterial(reinterpret_cast<OrrinEngine::Object*>(material));
}
}

int32_t ParticleSpawner::Count()
{
    return particles ? particles->get_Length() : 0;
}

// Sorting comes before anything is spawned, so the first prefab is the first by name. The page
// count rounds down from Count() - 1 so that a full last page adds no empty one: with 10 buttons,
// 20 prefabs give a last index of 1, and 21 give 2.
void ParticleSpawner::Start()
{
    SpawnerSortByName(particles);
    SpawnerSortByName(materials);
    // The index of the last page, which may be partly filled.
    pages = maxButtons > 0 ? (Count() - 1) / maxButtons : 0;
    if (spawnOnAwake && Count() > 0)
    {
        counter = 0;
        ScriptRuntime::CallVirtual<&ParticleSpawner::ReplaceGO>(this, particles->Data()[0]);
        ScriptRuntime::CallVirtual<&ParticleSpawner::Info>(this, particles->Data()[0], 1);
    }
    // The delay serves both as the wait before the first change and as the interval. It is read
    // only here, so changing it later does not alter the timer. The method is found by its name,
    // which must match the one registered below.
    if (autoChangeDelay > 0)
        InvokeRepeating(Literal<"NextModel">(), autoChangeDelay, autoChangeDelay);
}

// Expects an index within the list; the callers wrap it first. counter is zero-based, while the
// caption receives a number counted from 1.
void ParticleSpawner::ShowPrefab(int32_t index)
{
    counter = index;
    ScriptRuntime::CallVirtual<&ParticleSpawner::ReplaceGO>(this, particles->Data()[counter]);
    ScriptRuntime::CallVirtual<&ParticleSpawner::Info>(this, particles->Data()[counter], counter + 1);
}

// Keeps the material even when nothing is spawned, so that ReplaceGO can put it on the next
// instance. The index must already lie within the array.
void ParticleSpawner::ApplyMaterial(int32_t index)
{
    matCounter = index;
    material = materials->Data()[index];
    if (OrrinEngine::Object::op_Implicit(currentGO))
        SpawnerPutMaterial(currentGO, material);
}

void ParticleSpawner::Update()
{
    using OrrinEngine::Input;
    using OrrinEngine::KeyCode;
    // Only the menu and the image are hidden; the keys below go on working.
    if (Input::GetKeyDown(KeyCode::Space))
    {
        _active = !_active;
        if (OrrinEngine::Object::op_Implicit(image))
            image->set_enabled(_active);
    }
    const int32_t count = Count();
    if (Input::GetKeyDown(KeyCode::RightArrow) && count > 0)
        ScriptRuntime::CallVirtual<&ParticleSpawner::NextModel>(this);
    // Stepping back from the first prefab goes to the last: with 5 prefabs, 0 becomes 4. The
    // material keys wrap in the same way.
    if (Input::GetKeyDown(KeyCode::LeftArrow) && count > 0)
        ShowPrefab(counter - 1 < 0 ? count - 1 : counter - 1);
    const int32_t materialCount = materials ? materials->get_Length() : 0;
    if (Input::GetKeyDown(KeyCode::UpArrow) && materialCount > 0)
        ApplyMaterial(matCounter + 1 >= materialCount ? 0 : matCounter + 1);
    if (Input::GetKeyDown(KeyCode::DownArrow) && materialCount > 0)
        ApplyMaterial(matCounter - 1 < 0 ? materialCount - 1 : matCounter - 1);
    const int32_t colours = cameraColors ? cameraColors->get_Length() : 0;
    // With no colours the comparison holds at once and the counter stays 0; the colour array is
    // not read in that case because of the test below.
    if (Input::GetKeyDown(KeyCode::B))
        colorCounter = colorCounter + 1 >= colours ? 0 : colorCounter + 1;
    OrrinEngine::Camera* main = OrrinEngine::Camera::get_main();
    // Blends from the present colour, not from a stored start, so the change slows as it nears the
    // target. At 60 frames a second each frame covers about 0.05 of the remaining difference. This
    // also moves the camera towards the first colour without any key press.
    if (colours > 0 && OrrinEngine::Object::op_Implicit(main))
        main->set_backgroundColor(OrrinEngine::Color::Lerp(main->get_backgroundColor(), cameraColors->Data()[colorCounter],
                                                           OrrinEngine::Time::get_deltaTime() * 3));
}

// Also called by the repeating timer, which does not pass through the check in Update, so the
// empty list is tested here again.
void ParticleSpawner::NextModel()
{
    const int32_t count = Count();
    if (count > 0)
        ShowPrefab(counter + 1 >= count ? 0 : counter + 1);
}

// Keeps at most one instance alive by destroying the old one before the new one takes its place in
// currentGO. It does not touch counter or the caption; the caller sets the first and calls Info
// for the second.
void ParticleSpawner::ReplaceGO(OrrinEngine::GameObject* go)
{
    if (OrrinEngine::Object::op_Implicit(currentGO))
        OrrinEngine::Object::Destroy(currentGO);
    currentGO = reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(go));
    if (OrrinEngine::Object::op_Implicit(material))
        SpawnerPutMaterial(currentGO, material);
}

// A particle system on the object itself selects the particle caption and is started as well;
// anything else gets the triangle caption. go may be a prefab, as from ShowPrefab, or the new
// instance, as from the menu.
void ParticleSpawner::Info(OrrinEngine::GameObject* go, int32_t index)
{
    OrrinEngine::ParticleSystem* ps = go->GetComponent<OrrinEngine::ParticleSystem>().Get();
    if (OrrinEngine::Object::op_Implicit(ps))
    {
        ScriptRuntime::CallVirtual<&ParticleSpawner::PlayPS>(this, ps);
        ScriptRuntime::CallVirtual<&ParticleSpawner::InfoPS>(this, ps, index);
    }
    else
        ScriptRuntime::CallVirtual<&ParticleSpawner::InfoGO>(this, go, index);
}

// The time scale is global, so showing a particle system also ends any pause or slow motion set
// elsewhere.
void ParticleSpawner::PlayPS(OrrinEngine::ParticleSystem* ps)
{
    OrrinEngine::Time::set_timeScale(1);
    ps->Play();
}

void ParticleSpawner::InfoGO(OrrinEngine::GameObject* go, int32_t index)
{
    // A prefab without a mesh shows no triangles.
    int32_t triangles = 0;
    // Each step needs the one before it: filter, mesh, index array. Three indices make one
    // triangle, so 36 indices count as 12.
    if (auto* filter = go->GetComponent<OrrinEngine::MeshFilter>().Get())
        if (OrrinEngine::Mesh* mesh = filter->get_sharedMesh(); OrrinEngine::Object::op_Implicit(mesh))
            if (ScriptRuntime::ArrayOf<int32_t>* indices = mesh->get_triangles())
                triangles = indices->get_Length() / 3;
    auto* parts = ScriptRuntime::ArrayOf<String*>::New(8);
    String** p = parts->Data();
    p[0] = ScriptRuntime::NumberToString(index);
    p[1] = Literal<"/">();
    p[2] = ScriptRuntime::NumberToString(Count());
    p[3] = Literal<"\n">();
    p[4] = go->get_name();
    p[5] = Literal<"\n">();
    p[6] = ScriptRuntime::NumberToString(triangles);
    p[7] = Literal<" Tris">();
    // Underscores become spaces throughout: prefab 3 of 12 named "Fire_Ball" with 36 indices reads
    // "3/12", "Fire Ball" and "12 Tris" on three lines.
    currentGOInfo = String::Concat(parts)->Replace(u'_', u' ');
}

// Builds a text such as "System: 3/12" with the name on the next line. "(Clone)" is taken out
// because the menu passes the instance, and instantiating adds that suffix to the prefab's name.
void ParticleSpawner::InfoPS(OrrinEngine::ParticleSystem* ps, int32_t index)
{
    auto* parts = ScriptRuntime::ArrayOf<String*>::New(7);
    String** p = parts->Data();
    p[0] = Literal<"System">();
    p[1] = Literal<": ">();
    p[2] = ScriptRuntime::NumberToString(index);
    p[3] = Literal<"/">();
    p[4] = ScriptRuntime::NumberToString(Count());
    p[5] = Literal<"\n">();
    p[6] = String::Concat(ps->get_gameObject()->get_name(), Literal<"\n\n">());
    currentGOInfo = String::Concat(parts)->Replace(u'_', u' ')->Replace(Literal<"(Clone)">(), String::GetEmpty());
}

// Appends to the present caption, so the help stays only until the next InfoGO or InfoPS call
// assigns a new text.
void ParticleSpawner::Instructions()
{
    currentGOInfo = String::Concat(currentGOInfo, Literal<"\n\nUse mouse wheel to zoom \n">(),
                                   Literal<"Click and hold to rotate\n">(),
                                   Literal<"Press Space to show or hide menu\n">());
    currentGOInfo = String::Concat(currentGOInfo, Literal<"Press Up and Down arrows to cycle materials\n">(),
                                   Literal<"Press B to cycle background colors">());
    currentGOInfo = currentGOInfo->Replace(Literal<"(Clone)">(), String::GetEmpty());
}

void ParticleSpawner::OnGUI()
{
    const int32_t m = maxButtons;
    const int32_t count = Count();
    // Drawn outside the menu block, so the caption remains visible while the menu is hidden; the
    // toggle that controls it is inside the menu.
    if (showInfo)
        GUI::Label(Rect(float(OrrinEngine::Screen::get_width()) * 0.5f, 20, 500, 500), currentGOInfo, bigStyle);
    if (_active)
    {
        // Paging appears only when the prefabs do not fit on one page. The buttons take the row
        // right below the last prefab row: with 10 rows, y is 198. Both wrap, from the first page
        // to the last and back.
        if (m < count)
        {
            if (GUI::Button(Rect(20, float(m) * kSpawnerRow + 18, 75, 18), Literal<"Prev">()))
                page = page < 1 ? pages : page - 1;
            if (GUI::Button(Rect(95, float(m) * kSpawnerRow + 18, 75, 18), Literal<"Next">()))
                page = page < pages ? page + 1 : 0;
            auto* label = ScriptRuntime::ArrayOf<String*>::New(4);
            label->Data()[0] = Literal<"Page">();
            label->Data()[1] = ScriptRuntime::NumberToString(page + 1);
            label->Data()[2] = Literal<" / ">();
            label->Data()[3] = ScriptRuntime::NumberToString(pages + 1);
            GUI::Label(Rect(60, float(m) * kSpawnerRow + 36, 150, 22), String::Concat(label));
        }
        showInfo = GUI::Toggle(Rect(185, 20, 75, 25), showInfo, Literal<"Info">());
        // The last page may be short: 25 prefabs at 10 a page leave 25 - 20 = 5 rows on page 2.
        // Without this limit the loop would read past the end of the array.
        const int32_t shown = std::min(m, count - m * page);
        for (int32_t i = 0; i < shown; ++i)
        {
            // Row on the page turned into a list index: row 3 of page 2 with 10 rows is prefab 23.
            const int32_t k = i + m * page;
            OrrinEngine::GameObject* prefab = particles->Data()[k];
            if (!GUI::Button(Rect(20, float(i) * kSpawnerRow + 18, 150, 18),
                             SpawnerCaption(prefab->get_name(), removeTextFromButton)))
                continue;
            // The steps of ReplaceGO written out in place, so a change or script override of that
            // method does not affect menu clicks. Info is given the instance here, which means
            // that the spawned particle system is the one played.
            if (OrrinEngine::Object::op_Implicit(currentGO))
                OrrinEngine::Object::Destroy(currentGO);
            currentGO = reinterpret_cast<OrrinEngine::GameObject*>(OrrinEngine::Object::Instantiate(prefab));
            counter = k;
            if (OrrinEngine::Object::op_Implicit(material))
                SpawnerPutMaterial(currentGO, material);
            ScriptRuntime::CallVirtual<&ParticleSpawner::Info>(this, currentGO, k + 1);
        }
        const int32_t materialCount = materials ? materials->get_Length() : 0;
        for (int32_t i = 0; i < materialCount; ++i)
        {
            OrrinEngine::Material* candidate = materials->Data()[i];
            // Materials are not paged. Their offset of 72 leaves room for the paging row and
            // label: with 10 prefab rows the label ends at 238 and the first material button
            // starts at 252.
            if (!GUI::Button(Rect(20, float(i + m) * kSpawnerRow + 72, 150, 18),
                             SpawnerCaption(candidate->get_name(), removeTextFromMaterialButton)))
                continue;
            material = candidate;
            if (OrrinEngine::Object::op_Implicit(currentGO))
                SpawnerPutMaterial(currentGO, material);
        }
    }
    if (OrrinEngine::Object::op_Implicit(image))
    {
        // The rectangle is a copy, so it has to be written back. Recomputing it on each call keeps
        // the image at the right edge when the screen size changes: 1920 wide with a 200 pixel
        // texture gives x = 1720.
        Rect inset = image->get_pixelInset();
        inset.set_x(float(OrrinEngine::Screen::get_width() - ScriptRuntime::Ref<OrrinEngine::Texture>(image->get_texture())->get_width()));
        image->set_pixelInset(inset);
    }
}

}

// Methods that the class calls through CallVirtual are registered as virtual here, and "NextModel"
// is also the name the timer uses. Count, ShowPrefab and ApplyMaterial are not registered, so they
// are plain C++ helpers.
SCRIPT_DEFINE_CLASS(Game::ParticleSpawner, OrrinEngine::ScriptBehaviour, "", "ParticleSpawner", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    using Self = Game::ParticleSpawner;
    using ScriptRuntime::kFieldPrivate;
    SCRIPT_FIELD(particles);
    SCRIPT_FIELD(materials);
    SCRIPT_FIELD(cameraColors);
    SCRIPT_FIELD(maxButtons);
    SCRIPT_FIELD(spawnOnAwake);
    SCRIPT_FIELD(showInfo);
    SCRIPT_FIELD(removeTextFromButton);
    SCRIPT_FIELD(removeTextFromMaterialButton);
    SCRIPT_FIELD(autoChangeDelay);
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(page, kFieldPrivate);
    SCRIPT_FIELD(pages, kFieldPrivate);
    SCRIPT_FIELD(currentGOInfo, kFieldPrivate);
    SCRIPT_FIELD(currentGO, kFieldPrivate);
    SCRIPT_FIELD(material, kFieldPrivate);
    SCRIPT_FIELD(_active, kFieldPrivate);
    SCRIPT_FIELD(counter, kFieldPrivate);
    SCRIPT_FIELD(matCounter, kFieldPrivate);
    SCRIPT_FIELD(colorCounter, kFieldPrivate);
    SCRIPT_FIELD(bigStyle);
    builder.Virtual<&Self::Start>("Start");
    builder.Virtual<&Self::Update>("Update");
    builder.Virtual<&Self::NextModel>("NextModel");
    builder.Virtual<&Self::OnGUI>("OnGUI");
    builder.Virtual<&Self::Info>("Info");
    builder.Virtual<&Self::ReplaceGO>("ReplaceGO");
    builder.Virtual<&Self::PlayPS>("PlayPS");
    builder.Virtual<&Self::InfoGO>("InfoGO");
    builder.Virtual<&Self::Instructions>("Instructions");
    builder.Virtual<&Self::InfoPS>("InfoPS");
}

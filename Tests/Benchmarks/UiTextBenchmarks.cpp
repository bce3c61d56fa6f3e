// Printing 10,000 characters of a label's text through the toolkit's text engine, beside a plain loop that writes
// one quad a glyph from the same glyph table into reserved vectors. Both print the same text with the same bitmap
// font; the engine also looks each glyph up in the font's table, checks for tags and line ends, and keeps the
// colour stack, so it should take at most 1.5 times the plain loop.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Scripting/BehaviourScriptClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/VirtualClock.h"
#include "UiToolkit/BMFont.h"
#include "UiToolkit/BetterList.h"
#include "UiToolkit/DORUText.h"
#include "UiToolkit/UIFont.h"
#include "UiToolkit/UiToolkitImage.h"

namespace
{
using OrrinEngine::Color32;
using OrrinEngine::Vector2;
using OrrinEngine::Vector3;

// Sets the text length, the vectors' reserve (four vertices a character) and the item count both
// benchmarks report, so their per-character rates compare directly.
constexpr int kUiTextCharacters = 10000;

// The state both benchmarks share: one font, one text and the three lists the engine prints into.
// The plain loop reads the font and text from here but fills vectors of its own.
struct UiTextWorld
{
    UiToolkit::UIFont* font = nullptr;
    System::String* text = nullptr;
    UiToolkit::BetterList<Vector3>* verts = nullptr;
    UiToolkit::BetterList<Vector2>* uvs = nullptr;
    UiToolkit::BetterList<Color32>* cols = nullptr;
};

// Runs once, from the initialiser in GetUiTextWorld. The runtime is initialised before its images
// are fetched, and the classes are registered before CreateObjectFromCode makes the two managers.
void StartUiTextEngine()
{
    ScriptRuntime::Initialize();
    RegisterScriptApiBindings();
    std::vector<ScriptRuntime::Image*> images{OrrinEngine::GetScriptImage(), UiToolkit::GetScriptImage()};
    ScriptingSetAssemblyImages(images);
    RegisterTestClasses<Orrin::GameObject, DelayedCallManager, ScriptBehaviour, ScriptingManager>();
    Orrin::GameObject::CreateActiveGameObjectLists();
    CreateBehaviourManagers();
    ResetBehaviourScriptClasses();
    InstallScriptingWrapperHooks();
    CreateMessageDispatchTable();
    ScriptBehaviour::InitializeClass();
    ResolveClassMessageHandlers();
    RegisterAllInternalCalls();
    InstallScriptBehaviourFieldSerialization();
    VirtualClock::Install();
    SetManagerInSlot(kDelayedCallManagerSlot, CreateObjectFromCode<DelayedCallManager>());
    // The names come from the same vector, in the same order, as the images given to
    // ScriptingSetAssemblyImages, so entry i of one belongs to entry i of the other.
    std::vector<std::string> names;
    for (ScriptRuntime::Image* image : images)
        names.push_back(image->name);
    auto* manager = CreateObjectFromCode<ScriptingManager>();
    manager->SetAssemblyNames(names);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    ResetBehaviourScriptClasses();
}

// Static data is scanned by the collector, so the world's script objects stay alive in it.
UiTextWorld g_UiTextWorld;

// The lambda initialises a function-local static, so the world is built on the first call and
// reused after that. Both benchmarks call this before their timed loop, which keeps engine
// start-up out of the figures.
UiTextWorld& GetUiTextWorld()
{
    static UiTextWorld* s_World = [] {
        StartUiTextEngine();
        UiTextWorld* world = &g_UiTextWorld;
        Orrin::GameObject* go = CreateGameObjectWithTransform("Font", true);
        auto* transform =
            reinterpret_cast<OrrinEngine::Transform*>(GetOrCreateScriptingWrapper(go->GetTransformComponent()));
        world->font = transform->get_gameObject()->AddComponent<UiToolkit::UIFont>().Get();
        UiToolkit::BMFont* bm = world->font->mFont;
        bm->set_charSize(16);
        bm->set_texWidth(256);
        bm->set_texHeight(256);
        // Fills the printable ASCII codes 32 to 126, one 16 by 16 cell each, in rows of 16. 'A' is
        // 65, so its cell starts at x = (65 % 16) * 16 = 16 and y = (65 / 16) * 16 = 64. The last
        // row starts at y = 112, well inside the 256 pixel texture.
        for (int code = 32; code < 127; ++code)
        {
            UiToolkit::BMGlyph* g = bm->GetGlyph(code, true);
            g->x = (code % 16) * 16;
            g->y = (code / 16) * 16;
            g->width = 12;
            g->height = 14;
            g->offsetX = 1;
            g->offsetY = 2;
            // A visible glyph covers 1 to 13 from the pen, as offset 1 plus width 12, and the next
            // one starts at 14, so quads never overlap.
            g->advance = code == ' ' ? 6 : 13;
        }
        // The phrase is 57 characters, 12 of them spaces. 176 copies make 10,032 characters, which
        // resize cuts to exactly 10,000, in the middle of a phrase. There are only letters and
        // spaces, so the plain loop needs no handling for tags or line ends.
        std::string text;
        const std::string words = "Grum runs the rails and picks up every coin on the track ";
        while (text.size() < size_t(kUiTextCharacters))
            text += words;
        text.resize(kUiTextCharacters);
        world->text = System::String::New(text);
        world->verts = ScriptRuntime::New<UiToolkit::BetterList<Vector3>>();
        world->uvs = ScriptRuntime::New<UiToolkit::BetterList<Vector2>>();
        world->cols = ScriptRuntime::New<UiToolkit::BetterList<Color32>>();
        return world;
    }();
    return *s_World;
}

// These settings are static members of DORUText, not part of the world, so each path that prints
// through the engine applies them first. A font size of 16 equals the font's charSize and the
// scale is 1, which is why the plain loop can use the table's pixel metrics unscaled.
void UiTextSettings(UiTextWorld& w)
{
    using UiToolkit::DORUText;
    DORUText::bitmapFont = w.font;
    DORUText::fontSize = 16;
    DORUText::fontScale = 1.0f;
    DORUText::encoding = true;
    DORUText::alignment = DORUText::Alignment::Left;
    DORUText::Update();
}

void BM_UiTextPrint_Engine(benchmark::State& state)
{
    UiTextWorld& w = GetUiTextWorld();
    UiTextSettings(w);
    for (auto _ : state)
    {
        // Clearing is inside the timed loop here and in the plain loop, so both sides pay for it.
        w.verts->Clear();
        w.uvs->Clear();
        w.cols->Clear();
        UiToolkit::DORUText::Print(w.text, w.verts, w.uvs, w.cols);
        benchmark::DoNotOptimize(w.verts->size);
    }
    state.SetItemsProcessed(state.iterations() * kUiTextCharacters);
}

// Compares sizes first, so the index stays inside both containers. memcmp allows no tolerance and
// even tells 0.0 from -0.0; it also compares padding, so T should have none.
template <class T>
bool SameList(UiToolkit::BetterList<T>* list, const std::vector<T>& plain)
{
    if (list->size != int32_t(plain.size()))
        return false;
    for (int32_t i = 0; i < list->size; ++i)
        if (std::memcmp(&(*list)[i], &plain[size_t(i)], sizeof(T)) != 0)
            return false;
    return true;
}

// The pair must print the same quads, bit for bit.
bool SameAsEngine(UiTextWorld& w, const std::vector<Vector3>& verts, const std::vector<Vector2>& uvs,
                  const std::vector<Color32>& cols)
{
    // The plain loop never applies the settings itself, and it may be the only benchmark selected,
    // so they are set here before printing.
    UiTextSettings(w);
    w.verts->Clear();
    w.uvs->Clear();
    w.cols->Clear();
    UiToolkit::DORUText::Print(w.text, w.verts, w.uvs, w.cols);
    return SameList(w.verts, verts) && SameList(w.uvs, uvs) && SameList(w.cols, cols);
}

// The same glyph rectangles copied out of the font's table once, then a quad per visible character.
void BM_UiTextPrint_PlainLoop(benchmark::State& state)
{
    UiTextWorld& w = GetUiTextWorld();
    // A glyph's corners relative to the pen, its texture coordinates already divided by the
    // texture size, and its advance.
    struct PlainGlyph
    {
        float x0, y0, x1, y1, u0, v0, u1, v1, advance;
    };
    std::vector<PlainGlyph> table(128);
    UiToolkit::BMFont* bm = w.font->mFont;
    for (int code = 32; code < 127; ++code)
    {
        UiToolkit::BMGlyph* g = bm->GetGlyph(code);
        // For 'A' at cell (16, 64) this gives x 1 to 13, y -16 to -2, u 0.0625 to 0.109375 and v
        // 0.6953125 to 0.75. V is subtracted from 1 because the table counts rows from the top.
        // The 256 must match the texWidth and texHeight set in GetUiTextWorld.
        table[code] = PlainGlyph{float(g->offsetX),
                                 float(-g->offsetY - g->height),
                                 float(g->offsetX + g->width),
                                 float(-g->offsetY),
                                 float(g->x) / 256.0f,
                                 1.0f - float(g->y + g->height) / 256.0f,
                                 float(g->x + g->width) / 256.0f,
                                 1.0f - float(g->y) / 256.0f,
                                 float(g->advance)};
    }
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color32> cols;
    // Room for a quad per character, 40,000 entries, so no iteration reallocates. Spaces leave
    // part of it unused.
    verts.reserve(4 * kUiTextCharacters);
    uvs.reserve(4 * kUiTextCharacters);
    cols.reserve(4 * kUiTextCharacters);
    const char16_t* chars = w.text->GetChars();
    const Color32 white(255, 255, 255, 255);
    for (auto _ : state)
    {
        verts.clear();
        uvs.clear();
        cols.clear();
        // Advances are whole numbers, 13 or 6, and 10,000 of them stay far below 2^24, so the
        // float sum is exact and can match the engine's bit for bit.
        float x = 0.0f;
        for (int i = 0; i < kUiTextCharacters; ++i)
        {
            // The mask keeps the index inside the 128 entries; the ASCII text is unchanged by it.
            const PlainGlyph& g = table[chars[i] & 127];
            if (chars[i] != ' ')
            {
                // The corners go bottom left, top left, top right, bottom right, and the texture
                // coordinates follow the same order. SameAsEngine compares by position, so another
                // order would fail it.
                verts.emplace_back(x + g.x0, g.y0, 0.0f);
                verts.emplace_back(x + g.x0, g.y1, 0.0f);
                verts.emplace_back(x + g.x1, g.y1, 0.0f);
                verts.emplace_back(x + g.x1, g.y0, 0.0f);
                uvs.emplace_back(g.u0, g.v0);
                uvs.emplace_back(g.u0, g.v1);
                uvs.emplace_back(g.u1, g.v1);
                uvs.emplace_back(g.u1, g.v0);
                cols.insert(cols.end(), 4, white);
            }
            // Outside the test for a space, since a space makes no quad but still moves the pen by
            // 6.
            x += g.advance;
        }
        benchmark::DoNotOptimize(verts.data());
        benchmark::ClobberMemory();
    }
    // Checks the quads left by the last iteration, after timing has ended, so the extra engine
    // print is not measured.
    if (!SameAsEngine(w, verts, uvs, cols))
        state.SkipWithError("the plain loop's quads differ from the engine's");
    state.SetItemsProcessed(state.iterations() * kUiTextCharacters);
}

} // namespace

BENCHMARK(BM_UiTextPrint_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiTextPrint_PlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// The script message queue against a mutex-guarded vector of the same messages, both filled by four threads with
// 100,000 messages in all (the queue should stay within 1.5 times the vector); and a script text generator's
// repeated Populate of unchanged text and settings against a new layout of the same 200 characters (the repeat
// should cost at most a fiftieth).

#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/ScriptMessageQueue.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Text/TextGenerator.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace
{
constexpr int kQueueProducers = 4;
constexpr int kQueueMessages = 100000;

struct ReferenceMessage
{
    std::string objectName;
    std::string methodName;
    std::string message;
};

template <class Produce>
void RunProducers(Produce produce)
{
    std::vector<std::thread> threads;
    for (int p = 0; p < kQueueProducers; ++p)
        threads.emplace_back([&produce] {
            for (int i = 0; i < kQueueMessages / kQueueProducers; ++i)
                produce();
        });
    for (std::thread& thread : threads)
        thread.join();
}

void BM_MutexVectorReference(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::mutex mutex;
        std::vector<ReferenceMessage> messages;
        RunProducers([&] {
            ReferenceMessage entry{"Ad Layer", "OnAdLoaded", "interstitial ready"};
            std::lock_guard<std::mutex> lock(mutex);
            messages.push_back(std::move(entry));
        });
        benchmark::DoNotOptimize(messages.data());
    }
}
BENCHMARK(BM_MutexVectorReference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScriptMessageQueue(benchmark::State& state)
{
    for (auto _ : state)
    {
        ScriptMessageQueue queue;
        RunProducers([&] { queue.Queue("Ad Layer", "OnAdLoaded", "interstitial ready"); });
        benchmark::DoNotOptimize(queue.GetQueuedCount());
    }
}
BENCHMARK(BM_ScriptMessageQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 characters of plain text in a dynamic font of the machine's DejaVu Sans at size 16 (its glyphs rendered
// before timing starts), wrapped in a box.
struct GeneratorFixture
{
    OrrinEngine::TextGenerator* generator = nullptr;
    OrrinEngine::TextGenerationSettings settings;
    System::String* text = nullptr;
};

GeneratorFixture& Generator()
{
    static GeneratorFixture fixture = [] {
        ScriptRuntime::Initialize();
        RegisterScriptApiBindings();
        ScriptingSetAssemblyImages({OrrinEngine::GetScriptImage()});
        EnsureEngineClassesRegistered();
        RegisterAllInternalCalls();
        GeneratorFixture made;
        static TextureTestDevice device;
        SetGfxDevice(&device);
        GetGraphicsCaps().maxTextureSize = 2048;
        if (!FontBackend::IsInitialized())
            FontBackend::Initialize();
        Font* font = MakeDejaVuDynamicFont(CreateObjectFromCode<Texture2D>(), 16, 19, 15);
        made.settings.font = reinterpret_cast<OrrinEngine::Font*>(GetOrCreateScriptingWrapper(font));
        made.settings.color = OrrinEngine::Color(1, 1, 1, 1);
        made.settings.generationExtents = OrrinEngine::Vector2(300, 200);
        made.settings.fontSize = 16;
        std::string text;
        while (text.size() < 200)
            text += "Grum runs the track. ";
        text.resize(200);
        made.text = System::String::New(text);
        made.generator = ScriptRuntime::New<OrrinEngine::TextGenerator>();
        // Kept alive by handles: the fixture lives where the collector does not look.
        ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(made.generator));
        ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(made.text));
        made.generator->Populate(made.text, made.settings);
        return made;
    }();
    return fixture;
}

void BM_TextGeneratorLayout(benchmark::State& state)
{
    GeneratorFixture& f = Generator();
    for (auto _ : state)
    {
        f.generator->Invalidate();
        benchmark::DoNotOptimize(f.generator->Populate(f.text, f.settings));
    }
}
BENCHMARK(BM_TextGeneratorLayout);

void BM_TextGeneratorUnchangedPopulate(benchmark::State& state)
{
    GeneratorFixture& f = Generator();
    f.generator->Populate(f.text, f.settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.generator->Populate(f.text, f.settings));
}
BENCHMARK(BM_TextGeneratorUnchangedPopulate);
} // namespace

BENCHMARK_MAIN();

// The run's scoring over a 60 s run at 60 frames a second: every frame the front end's update (the fade's check)
// and the points the hero scored through the run's score, and a pickup's coins every tenth frame, beside a plain
// loop that adds the same points and coins with the same multipliers. Compare the pair of one run: on top of the
// plain sums the score looks up the game controller, the hero and the pickup manager on each call, and the front
// end checks the fade's state.

#include <benchmark/benchmark.h>

#include "Game/GameImage.h"
#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/Screens/UI.h"
#include "Runtime/Core/TagManager.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/BenchmarkEngine.h"
#include "UiToolkit/UIPanel.h"

namespace
{
constexpr int kFrames = 60 * 60;
constexpr int kCoinEvery = 10;

Game::UI* GetFrontEnd()
{
    static Game::UI* s_UI = []
    {
        StartBenchmarkScriptEngine();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        OrrinEngine::Transform* root = BenchmarkObject("UI Root", nullptr);
        BenchmarkObject("Fade", root)->get_gameObject()->AddComponent<UiToolkit::UIPanel>();
        // The run's score and its record.
        BenchmarkObject("Game", nullptr)
            ->get_gameObject()
            ->AddComponent(System::Type::GetTypeFromClass(Game::GetScriptImage()->FindClass("", "GameController")));
        return BenchmarkObject("Controller", root)->get_gameObject()->AddComponent<Game::UI>().Get();
    }();
    return s_UI;
}

void BM_FrontEndThroughARun(benchmark::State& state)
{
    Game::UI* ui = GetFrontEnd();
    for (auto _ : state)
    {
        ui->ResetValues();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            ui->Update();
            Game::RunScore::Live()->AddScoreMultiplier(3);
            if (frame % kCoinEvery == 0)
                Game::RunScore::Live()->AddPickupCoins(1);
        }
        benchmark::DoNotOptimize(Game::UI::get_RunResult().m_Score + Game::UI::get_RunResult().m_Coins);
    }
    state.counters["score"] = double(Game::UI::get_RunResult().m_Score);
}
BENCHMARK(BM_FrontEndThroughARun)->Unit(benchmark::kMicrosecond);

void BM_PlainRunSums(benchmark::State& state)
{
    GetFrontEnd();
    const Game::RunScore* run = Game::RunScore::Live();
    int32_t score = 0;
    for (auto _ : state)
    {
        score = 0;
        int32_t coins = 0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            score += 3;
            if (frame % kCoinEvery == 0)
            {
                const int32_t gain = run->m_DoubleCoins ? 2 : 1;
                coins += gain;
                score += Game::RunScore::FootballCoinBonusRunning() ? 2 : 1;
            }
            benchmark::DoNotOptimize(score);
        }
        benchmark::DoNotOptimize(score + coins);
    }
    state.counters["score"] = double(score);
}
BENCHMARK(BM_PlainRunSums)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

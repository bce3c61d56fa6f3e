#include <gtest/gtest.h>

#include <sched.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// The suite runs every program in shuffled order, so a test that leans on what another left behind fails; the
// seed is printed (the brief output leaves it out) so that order can be run again.
class ShuffleSeedPrinter : public testing::EmptyTestEventListener
{
    void OnTestIterationStart(const testing::UnitTest& unitTest, int) override
    {
        if (GTEST_FLAG_GET(shuffle))
            std::printf("Shuffled with seed %d (replay: --gtest_shuffle --gtest_random_seed=%d)\n",
                        unitTest.random_seed(), unitTest.random_seed());
    }
};
// The suite runs its programs briefly (only failures are printed): each test's start is printed too, so that an
// entry killed at its timeout shows what it was running.
class TestStartPrinter : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo& test) override
    {
        std::printf("[ RUN      ] %s.%s\n", test.test_suite_name(), test.name());
        std::fflush(stdout);
    }
};
// The software rasteriser (llvmpipe, and lavapipe under the Metal layer) starts a thread per core for every
// context; with a test program per core that is cores squared threads fighting for the machine. Each program and
// the games it starts get a small fixed count instead (one a developer sets is kept). The pictures do not depend on
// it.
void FixRasteriserThreads()
{
    cpu_set_t cores;
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    setenv("LP_NUM_THREADS", usable >= 8 ? "2" : "0", 0);
}
// Compiling the game's shaders is most of what a drawn start-up costs the software rasteriser, and every test keeps
// caches of its own: the driver's shader cache is one folder of the build tree for all programs and the games they
// start (one a developer sets is kept). It holds what the driver made of the same shaders, so the pictures do not
// depend on it; the game's own program cache stays in each test's folder.
void ShareDriverShaderCache()
{
    setenv("MESA_SHADER_CACHE_DIR", GRUM_BUILD_DIR "/test-home/driver-shader-cache", 0);
    // The Metal layer's compiled functions likewise.
    setenv("GRUM_METAL_FUNCTION_CACHE", GRUM_BUILD_DIR "/test-home/metal-function-cache", 0);
}
} // namespace

int main(int argc, char** argv)
{
    // A pipe would hold the output back in a block that a killed program never writes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    FixRasteriserThreads();
    ShareDriverShaderCache();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);
    if (GTEST_FLAG_GET(brief))
        testing::UnitTest::GetInstance()->listeners().Append(new TestStartPrinter);
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <cstdio>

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
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedPrinter);
    return RUN_ALL_TESTS();
}

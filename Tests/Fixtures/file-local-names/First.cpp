/*
 * Exported adds kShared and s_Count to its argument, so 4 gives 4 + 1 + 0 = 5.
 */
#include <string>
#include <vector>

#define FIXTURE_CHECK(x) (x)
#define SAME_MACRO 1

using Names = std::vector<std::string>;

namespace
{
namespace fs = std;
constexpr int kShared = 1;

int Helper(int value)
{
    return value + kShared;
}

struct Recorder
{
    Names seen;
};
} // namespace

namespace First
{
namespace
{
int Own()
{
    return 1;
}
} // namespace
} // namespace First

// Internal linkage keeps this separate from the s_Count in Second.cpp.
static int s_Count = 0;

int Exported(int value)
{
    return Helper(value) + s_Count;
}

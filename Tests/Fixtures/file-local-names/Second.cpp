/*
 * Gives several names from First.cpp different definitions; internal linkage keeps the functions
 * and variables apart.
 */
#include <string>
#include <vector>

#define FIXTURE_CHECK(x) ((x) != 0)
#define SAME_MACRO 1
#define UNDONE 2
#undef UNDONE

using Names = std::vector<std::string>;

IMPLEMENT_SOMETHING(Second)

namespace
{
namespace fs = std;

const char* Helper(const char* text, int count = 0)
{
    // With the default count of 0, text is ignored and the result is empty.
    return count ? text : "";
}

class Recorder final
{
};
} // namespace

namespace Second
{
namespace
{
int Own()
{
    return 2;
}
} // namespace
} // namespace Second

static int s_Count = 1;

int Exported2()
{
    return s_Count;
}

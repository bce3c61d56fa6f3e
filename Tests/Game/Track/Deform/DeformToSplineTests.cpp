#include "Game/Track/Deform/DeformToSpline.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Maths/Vector3.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

#include <string>
#include <vector>

namespace
{
using DeformToSplineTest = ScriptApiTest;

ScriptRuntime::ArrayOf<int32_t>* DeformSelection(const std::vector<int32_t>& indices)
{
    auto* array = ScriptRuntime::ArrayOf<int32_t>::New(int32_t(indices.size()));
    for (size_t i = 0; i < indices.size(); ++i)
        array->Data()[i] = indices[i];
    return array;
}
}

// The selection picks elements by index, repeats and order as given; an index outside the source is the index
// error rather than a read past the array.
TEST_F(DeformToSplineTest, CopyArraySelectionPicksByIndex)
{
    auto* letters = ScriptRuntime::ArrayOf<System::String*>::New(3);
    letters->Data()[0] = ScriptRuntime::Str("a");
    letters->Data()[1] = ScriptRuntime::Str("b");
    letters->Data()[2] = ScriptRuntime::Str("c");
    struct Case
    {
        std::vector<int32_t> selection;
        std::string picked; // the letters, or the exception's class
    };
    const Case cases[] = {
        {{2, 2, 0}, "cca"},
        {{}, ""},
        {{1}, "b"},
        {{3}, "System.IndexOutOfRangeException"},
        {{0, -1}, "System.IndexOutOfRangeException"},
    };
    for (const Case& c : cases)
    {
        std::string picked;
        std::string raised = RaisedClass([&] {
            auto* copy = Game::DeformToSpline::CopyArraySelection(letters, DeformSelection(c.selection));
            for (System::String* letter : *copy)
                picked += ScriptRuntime::ToUtf8(letter);
        });
        EXPECT_EQ(raised.empty() ? picked : raised, c.picked);
    }
}

// Value elements are copied whole; a null source gives null and an empty one an empty array whatever the
// selection says.
TEST_F(DeformToSplineTest, CopyArraySelectionOfValuesAndEmptySources)
{
    auto* points = ScriptRuntime::ArrayOf<OrrinEngine::Vector3>::New(2);
    points->Data()[0] = OrrinEngine::Vector3(1, 2, 3);
    points->Data()[1] = OrrinEngine::Vector3(4, 5, 6);
    auto* copy = Game::DeformToSpline::CopyArraySelection(points, DeformSelection({1, 0, 1}));
    ASSERT_EQ(copy->get_Length(), 3);
    EXPECT_EQ(copy->Data()[0].z, 6.0f);
    EXPECT_EQ(copy->Data()[1].x, 1.0f);
    EXPECT_EQ(copy->Data()[2].y, 5.0f);

    EXPECT_EQ(Game::DeformToSpline::CopyArraySelection<OrrinEngine::Vector3>(nullptr, DeformSelection({0})), nullptr);
    auto* fromEmpty = Game::DeformToSpline::CopyArraySelection(ScriptRuntime::ArrayOf<OrrinEngine::Vector3>::New(0),
                                                               DeformSelection({0, 1}));
    ASSERT_NE(fromEmpty, nullptr);
    EXPECT_EQ(fromEmpty->get_Length(), 0);
}

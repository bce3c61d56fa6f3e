#include "Tests/Platform/ScriptRuntime/TestClasses.h"

#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Liveness.h"

#include <set>

using namespace ScriptRuntime;

namespace ScriptTests
{

class LivenessTest : public ScriptRuntimeTest
{
protected:
    struct Seen
    {
        std::set<System::Object*> objects;
        int batches = 0;
        int largest = 0;
    };
    static void Report(System::Object** objects, int32_t count, void* userData)
    {
        auto* seen = static_cast<Seen*>(userData);
        ++seen->batches;
        seen->largest = std::max(seen->largest, int(count));
        for (int32_t i = 0; i < count; ++i)
            EXPECT_TRUE(seen->objects.insert(objects[i]).second) << "reported twice";
    }
};

// The walk follows fields, arrays, lists, dictionaries and struct fields, reports only objects of the filter's
// classes, each once, in batches of the given size.
TEST_F(LivenessTest, ReportsReachableObjectsOfTheFilter)
{
    Kennel* kennel = New<Kennel>();
    kennel->pens = ArrayOf<Animal*>::New(3);
    kennel->queue = New<System::Collections::Generic::List<Animal*>>();
    Animal* a = New<Animal>();
    Dog* d = New<Dog>();
    Animal* deep = New<Animal>();
    Animal* unreachable = New<Animal>();
    (*kennel->pens)[0] = a;
    (*kennel->pens)[1] = d;
    kennel->queue->Add(d); // reachable twice
    kennel->queue->Add(a);
    auto* byName = New<System::Collections::Generic::Dictionary<System::String*, Animal*>>();
    byName->Add(Str("deep"), deep);
    a->name = Str("not an animal");

    Seen seen;
    LivenessState* state = LivenessBegin(ClassOf<Animal>(), 2, &Report, &seen);
    LivenessFromRoot(state, kennel);
    LivenessFromRoot(state, byName);
    LivenessFromRoot(state, kennel); // visited objects are not reported again
    LivenessEnd(state);
    EXPECT_EQ(seen.objects, (std::set<System::Object*>{a, d, deep}));
    EXPECT_LE(seen.largest, 2);
    EXPECT_GE(seen.batches, 2);
    EXPECT_EQ(seen.objects.count(unreachable), 0u);
}

// Static reference fields of registered classes are roots of the walk.
TEST_F(LivenessTest, WalksFromStatics)
{
    Animal::s_Favourite = New<Dog>();
    Seen seen;
    LivenessState* state = LivenessBegin(ClassOf<Dog>(), 16, &Report, &seen);
    LivenessFromStatics(state);
    LivenessEnd(state);
    EXPECT_EQ(seen.objects.count(Animal::s_Favourite), 1u);
    Animal::s_Favourite = nullptr;
}

}

#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

#include <gtest/gtest.h>

// Small script classes registered through the macros, shared by the runtime's tests.

namespace ScriptTests
{

ScriptRuntime::Image* TestImage();

struct Point
{
    float x;
    float y;
};
SCRIPT_STRUCT(Point);

enum class Mood : int32_t
{
    Calm = 0,
    Angry = 2,
};
SCRIPT_ENUM(Mood);

struct IGreeter
{
    SCRIPT_INTERFACE(IGreeter)
    System::String* Greet(System::String* name);
};

class Animal : public System::Object
{
    SCRIPT_CLASS(Animal)
public:
    Animal() = default;
    explicit Animal(int32_t legs) : legs(legs) {}

    int32_t legs = 4;
    System::String* name = nullptr;
    Point position{};
    static Animal* s_Favourite;

    // Virtual through the runtime: Speak dispatches, SpeakImpl is the base implementation.
    System::String* Speak();
    System::String* SpeakImpl();
    int32_t Add(int32_t a, int32_t b) { return a + b + legs; }
    static int32_t Twice(int32_t value) { return value * 2; }
    static void Split(System::String* text, System::String*& head, System::String*& tail);
    static float Length(Point point);
    void Move(Point& point);
    bool IsCalm(Mood mood) { return mood == Mood::Calm; }
    void Fail(System::String* message);
    static void FailNull();
    static ScriptRuntime::Enumerator Count(int32_t to);
    static void Overload(int32_t) {}
    static void Overload(int32_t, int32_t) {}
    void Step() {}
    void Feed(int32_t amount) { food += amount * legs; }
    static void Record(int32_t amount) { s_Recorded += amount; }
    int32_t food = 0;
    static int32_t s_Recorded;
};

class Dog : public Animal, public IGreeter
{
    SCRIPT_CLASS(Dog)
public:
    Dog() : Animal(4) {}
    System::String* SpeakOverride();
    System::String* Greet(System::String* name);
    void Step() {}
};

// Holds its objects only in script containers.
class Kennel : public System::Object
{
    SCRIPT_CLASS(Kennel)
public:
    ScriptRuntime::ArrayOf<Animal*>* pens = nullptr;
    System::Collections::Generic::List<Animal*>* queue = nullptr;
};

// 32 bytes, so it fills its granules exactly; the reference is its last word.
class ChainLink : public System::Object
{
    SCRIPT_CLASS(ChainLink)
public:
    int64_t first = 0;
    int64_t second = 0;
    ChainLink* next = nullptr;
};

// Records the thread its finaliser runs on.
class Tracked : public System::Object
{
    SCRIPT_CLASS(Tracked)
public:
    static std::atomic<int> s_Finalized;
    static std::atomic<bool> s_FinalizedOffMainThread;
    void FinalizeOverride();
};

// Starts the runtime and the test image once; every test fixture of the runtime uses it.
class ScriptRuntimeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
};

}

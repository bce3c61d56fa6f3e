#pragma once

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Services/Random.h"

#include <utility>

namespace System
{
class String;
struct TimeSpan;
}

// Weighted choice of an index, ranged numbers from a generator object, in-place shuffles and the text forms of a
// time span. Null arguments fail with the runtime's null-reference error where they are first used.

namespace Game
{

class ICollectionExtensions
{
public:
    // The index whose share of the summed weights holds rand01 * sum; weights of 0 or less are never chosen.
    // -1 when there is none (an empty collection, all weights 0, rand01 of 1). `weightFunc` is called once per
    // element, in order: with the index for the untyped form, with the element for the others.
    template <class F>
    static int32_t RandomWeightedSelect(int32_t count, float rand01, F&& weightFunc)
    {
        if (count <= 0)
            return -1;
        auto* weights = ScriptRuntime::ArrayOf<float>::New(count);
        float sum = 0.0f;
        for (int32_t i = 0; i < count; ++i)
        {
            weights->Data()[i] = weightFunc(i);
            sum += weights->Data()[i];
        }
        const float target = rand01 * sum;
        float running = 0.0f;
        for (int32_t j = 0; j < count; ++j)
        {
            running += weights->Data()[j];
            if (weights->Data()[j] > 0.0f && target < running)
                return j;
        }
        return -1;
    }
    template <class T, class F>
    static int32_t RandomWeightedSelect(System::Collections::Generic::List<T>* collection, float rand01, F&& weightFunc)
    {
        ScriptRuntime::Ref<System::Collections::Generic::List<T>> list(collection);
        return RandomWeightedSelect(list->get_Count(), rand01, [&](int32_t i) { return weightFunc((*list)[i]); });
    }
    template <class T, class F>
    static int32_t RandomWeightedSelect(ScriptRuntime::ArrayOf<T>* collection, float rand01, F&& weightFunc)
    {
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<T>> array(collection);
        return RandomWeightedSelect(array->get_Length(), rand01, [&](int32_t i) { return weightFunc(array->Data()[i]); });
    }
};

class Random_NextExt
{
public:
    // [min, max); min itself when the bounds are equal (no number is drawn then).
    static int32_t NextInt(System::Random* random, int32_t min, int32_t max);
    static float NextFloat(System::Random* random, float min, float max);
    static double NextDouble(System::Random* random, double min, double max);
};

// Fisher-Yates from the end: exactly length - 1 draws, none for fewer than two elements.
class Random_Shuffle
{
public:
    template <class T>
    static void Shuffle(System::Random* random, ScriptRuntime::ArrayOf<T>* array)
    {
        ShuffleItems(ScriptRuntime::Ref<ScriptRuntime::ArrayOf<T>>(array)->get_Length(), array->Data(),
                     [&](int32_t n) { return ScriptRuntime::Ref<System::Random>(random)->Next(n); });
    }
    template <class T>
    static void Shuffle(System::Random* random, System::Collections::Generic::List<T>* list)
    {
        ScriptRuntime::Ref<System::Collections::Generic::List<T>> items(list);
        ShuffleList(items.Get(), [&](int32_t n) { return ScriptRuntime::Ref<System::Random>(random)->Next(n); });
    }
    template <class T>
    static void Shuffle(ScriptRuntime::ArrayOf<T>* array)
    {
        ShuffleItems(ScriptRuntime::Ref<ScriptRuntime::ArrayOf<T>>(array)->get_Length(), array->Data(),
                     [](int32_t n) { return OrrinEngine::Random::Range(0, n); });
    }
    template <class T>
    static void Shuffle(System::Collections::Generic::List<T>* list)
    {
        ScriptRuntime::Ref<System::Collections::Generic::List<T>> items(list);
        ShuffleList(items.Get(), [](int32_t n) { return OrrinEngine::Random::Range(0, n); });
    }

private:
    template <class T, class Draw>
    static void ShuffleItems(int32_t n, T* items, Draw draw)
    {
        while (n > 1)
        {
            const int32_t k = draw(n);
            --n;
            std::swap(items[k], items[n]);
        }
    }
    template <class L, class Draw>
    static void ShuffleList(L* list, Draw draw)
    {
        for (int32_t n = list->get_Count(); n > 1;)
        {
            const int32_t k = draw(n);
            --n;
            std::swap((*list)[k], (*list)[n]);
        }
    }
};

class TimespanExtension
{
public:
    // Hours (whole days included), minutes and seconds, each at least two digits: "26:03:04".
    static System::String* ToReadableString(System::TimeSpan span);
    // Whole years, rounded: "1" for 365 days.
    static System::String* ToReadableAgeString(System::TimeSpan span);
};

}

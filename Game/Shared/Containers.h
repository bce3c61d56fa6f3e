/*
 * Header-only templates plus one counter class, each built to live on the script heap and be
 * described to the script runtime. The bag keeps a cursor into the array it was given: positions
 * above the cursor are spent for this cycle, those up to it are still to come. The counter holds a
 * start, a target and a remaining time, and counts as finished when that time is used up. The
 * dictionary copies its pairs out to two lists before it is stored and rebuilds itself from them
 * after loading, with index i of one list belonging to index i of the other.
 */
#pragma once

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Random.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <string>
#include <utility>

// Small value holders of game components: a bag that hands out a fixed set in random order without repeats per
// cycle, a displayed counter that runs to its target over a fixed time, and a dictionary the script field
// serializer can store as two parallel lists.

namespace Game
{

// The caller's array itself is reordered in place.
template <class T>
class ShuffleBag : public System::Object
{
    SCRIPT_GENERIC_CLASS(ShuffleBag, "", "ShuffleBag", Game::GetScriptImage, System::Object)
public:
    // The array needs at least one element, because Next reads position 0 at the end of a cycle.
    explicit ShuffleBag(ScriptRuntime::ArrayOf<T>* array)
        : m_random(ScriptRuntime::New<System::Random>()), m_bag(array),
          m_cursor(ScriptRuntime::Ref<ScriptRuntime::ArrayOf<T>>(array)->get_Length() - 1)
    {
    }

    // n - 1 draws a cycle, then the element left at position 0.
    T Next()
    {
        ScriptRuntime::Ref<ScriptRuntime::ArrayOf<T>> bag(m_bag);
        if (m_cursor < 1)
        {
            // With the cursor at 0 one element is left, so no random draw is needed. The cursor
            // goes back to the top for the next cycle, and the array keeps its present order as
            // the start of it. A bag of one element takes this path on each call.
            m_cursor = bag->get_Length() - 1;
            return (*bag)[0];
        }
        // The upper bound of Random.Next is exclusive, hence the + 1: the element at the cursor
        // itself may be drawn.
        const int32_t k = m_random->Next(0, m_cursor + 1);
        // Swapping the drawn element with the one at the cursor puts it out of reach of later
        // draws. From A B C with cursor 2, k = 0 returns A and leaves C B A with cursor 1; k = 1
        // then returns B, and the next call returns C from position 0.
        T result = bag->Data()[k];
        bag->Data()[k] = bag->Data()[m_cursor];
        bag->Data()[m_cursor] = result;
        --m_cursor;
        return result;
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<ShuffleBag>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Constructor<ArrayOf<T>*>();
        builder.template Field<&ShuffleBag::m_random>("m_random", kFieldPrivate);
        builder.template Field<&ShuffleBag::m_bag>("m_bag", kFieldPrivate);
        builder.template Field<&ShuffleBag::m_cursor>("m_cursor", kFieldPrivate);
        builder.template Method<&ShuffleBag::Next>("Next");
    }

    System::Random* m_random;
    ScriptRuntime::ArrayOf<T>* m_bag;
    // The highest position still to be drawn in this cycle.
    int32_t m_cursor = -1;
};

class TimedScoreUpdate : public System::Object
{
    SCRIPT_CLASS(TimedScoreUpdate)
public:
    // The remaining time stays 0, so a new counter reports itself complete until a run is started.
    TimedScoreUpdate(float duration, int32_t currentScore) : _currentScore(currentScore), _timerDuration(duration) {}

    // Written as a negated comparison so that a remaining time that is not a number also counts as
    // complete.
    bool get_IsComplete() const { return !(_timeRemain > 0.0f); }
    void Reset();
    void SetCurrentScore(int32_t current);
    int32_t GetCurrentValue() const { return _currentScore; }
    // Restarts the run from the value shown now towards the raised target.
    void IncrementScore(int32_t lSubScore);
    // Once a frame, on the frame's game time step.
    void Update();
    void Advance(float deltaTime);

    int32_t _currentScore = 0;
    int32_t _startScore = 0;
    int32_t _scoreTarget = 0;
    float _timeRemain = 0.0f;
    float _timerDuration = 0.0f;
};

void LogSerializableDictionary(const char* step, int32_t hash, int32_t count);
// Marked as not returning: OnAfterDeserialize relies on it to keep its copy loop from running over
// lists of unequal length.
[[noreturn]] void RaiseKeyValueMismatch(int32_t keys, int32_t values);

template <class K, class V>
class SerializableDictionary : public System::Collections::Generic::Dictionary<K, V>
{
    SCRIPT_GENERIC_CLASS(SerializableDictionary, "", "SerializableDictionary", Game::GetScriptImage,
                         System::Collections::Generic::Dictionary<K, V>)
public:
    using Base = System::Collections::Generic::Dictionary<K, V>;

    SerializableDictionary()
        : keys(ScriptRuntime::New<System::Collections::Generic::List<K>>()),
          values(ScriptRuntime::New<System::Collections::Generic::List<V>>())
    {
    }

    void OnBeforeSerialize()
    {
        // Taken once, so that the opening and closing log lines carry the same number and can be
        // paired.
        const int32_t hash = this->GetHashCode();
        LogSerializableDictionary("About to serialize", hash, this->get_Count());
        // The lists still hold the pairs of the last pass; without clearing them, a second
        // serialization would store those pairs again.
        keys->Clear();
        values->Clear();
        // Both lists grow in the same step, which is what keeps key i and value i together.
        this->ForEach([&](K key, V value) {
            keys->Add(key);
            values->Add(value);
        });
        LogSerializableDictionary("Finished serializing", hash, this->get_Count());
    }

    void OnAfterDeserialize()
    {
        const int32_t hash = this->GetHashCode();
        LogSerializableDictionary("About to deserialize", hash, keys->get_Count());
        // Cleared before the lengths are compared, so a mismatch leaves the dictionary empty
        // instead of holding its old pairs.
        this->Clear();
        if (keys->get_Count() != values->get_Count())
            RaiseKeyValueMismatch(keys->get_Count(), values->get_Count());
        for (int32_t i = 0; i < keys->get_Count(); ++i)
            this->Add((*keys)[i], (*values)[i]);
        LogSerializableDictionary("Finished deserializing", hash, keys->get_Count());
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<SerializableDictionary>& builder)
    {
        builder.template Field<&SerializableDictionary::keys>("keys", ScriptRuntime::kFieldPrivate);
        builder.template Field<&SerializableDictionary::values>("values", ScriptRuntime::kFieldPrivate);
        builder.template Method<&SerializableDictionary::OnBeforeSerialize>("OnBeforeSerialize");
        builder.template Method<&SerializableDictionary::OnAfterDeserialize>("OnAfterDeserialize");
    }

    System::Collections::Generic::List<K>* keys;
    System::Collections::Generic::List<V>* values;
};

}

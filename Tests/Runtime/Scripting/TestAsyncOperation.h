#pragma once

#include "Runtime/Scripting/Coroutine.h"

// An operation finished by the test: completion calls the coroutine callback once, then its cleanup, which is
// left to clear the callback.
class TestAsyncOperation : public CoroutineAsyncOperation
{
public:
    // The references its owner holds before any coroutine yields it.
    explicit TestAsyncOperation(int initialReferences = 0) : references(initialReferences) {}

    bool IsDone() const override { return done; }
    void Retain() override { ++references; }
    void Release() override { --references; }
    bool HasCoroutineCallback() const override { return callback != nullptr; }
    void SetCoroutineCallback(Callback c, Object* b, void* data, Cleanup clean) override
    {
        callback = c;
        behaviour = b;
        userData = data;
        cleanup = clean;
    }
    void Complete()
    {
        done = true;
        if (callback == nullptr)
            return;
        Callback c = callback;
        Cleanup clean = cleanup;
        void* data = userData;
        c(behaviour, data);
        if (clean)
            clean(data);
    }

    bool done = false;
    int references;
    Callback callback = nullptr;
    Cleanup cleanup = nullptr;
    Object* behaviour = nullptr;
    void* userData = nullptr;
};

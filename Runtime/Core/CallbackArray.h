#pragma once

// A fixed set of functions that optional modules hook into one engine event, so the engine calls them without
// knowing them. Main thread only.
class CallbackArray
{
public:
    using Function = void (*)();
    static constexpr int kCapacity = 6;

    // Stores the function in the first free slot; with every slot taken it is refused with an error (false).
    bool Register(Function function);
    // Clears every slot that holds the function.
    void Unregister(Function function);
    // Calls the slots in order, slot 0 first.
    void Invoke();
    int GetCount() const;
    void Clear();

private:
    Function m_Functions[kCapacity] = {};
};

// The engine events with callback arrays; rows 3, 4, 6 and 7 have no event.
enum GlobalCallbackEvent
{
    // After the level-loaded message reached every game object (physics restarts its random generator).
    kCallbackLevelLoaded = 0,
    kCallbackAnimationReset = 1,
    // After objects no longer referenced were destroyed: by an asset unload, or with a replaced level's objects and
    // managers (the physics modules drop their emptied worlds).
    kCallbackAfterObjectsUnloaded = 2,
    // After the graphics device was initialised (sprites take their default material).
    kCallbackAfterGraphicsInitialized = 5,
    kGlobalCallbackCount = 8,
};

// The first of the eight arrays; array i is at [i].
CallbackArray* GetGlobalCallbacks();

#pragma once

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// Base of every manager. Its destructor empties each manager slot that still holds it.
class GameManager : public Object
{
    DECLARE_OBJECT_CLASS(GameManager, Object, 9)

    GameManager(MemLabelId label, ObjectCreationMode mode);
    ~GameManager() override;

    virtual void QuitHook(int value) { (void)value; }
    virtual void FrameUpdateHook(int value) { (void)value; }
};

// Managers that belong to a loaded level; their name is the class name of the concrete class.
class LevelGameManager : public GameManager
{
    DECLARE_OBJECT_CLASS(LevelGameManager, GameManager, 3)

    LevelGameManager(MemLabelId label, ObjectCreationMode mode);
    ~LevelGameManager() override;

    const char* GetName() const override;
    DECLARE_TRANSFER_FUNCTIONS()
};

// Managers that live for the whole run in the global manager slots.
class GlobalGameManager : public GameManager
{
    DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager, 6)

    GlobalGameManager(MemLabelId label, ObjectCreationMode mode);
    ~GlobalGameManager() override;

    const char* GetName() const override;
    DECLARE_TRANSFER_FUNCTIONS()
};

// The manager in a slot of the manager table, or null.
GameManager* GetGlobalManagerBySlot(int slot);

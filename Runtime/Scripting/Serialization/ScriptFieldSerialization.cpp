/*
 * Gives writing, reading, remapping and type tree building one shared path that runs a command
 * list over a script instance. Each entry point passes its transfer as an untyped pointer together
 * with a key, and the two must match, because the callbacks chosen by the key cast the pointer
 * back to their own transfer type.
 */
#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"

#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Scripting/Serialization/ScriptTransferCommands.h"

namespace
{

// Does nothing without an instance or a class. Otherwise it prefers the list obtained through the
// cache slot.
void TransferFieldsThroughCommands(ScriptTransferKey key, void* transfer, ScriptingObjectPtr instance,
                                   ScriptingClassPtr scriptClass, ScriptTransferCacheSlot* cache)
{
    if (instance == nullptr || scriptClass == nullptr)
        return;
    const ScriptInstanceContext seed{true, instance, scriptClass};
    bool reported = false;
    if (const auto* list = GetScriptTransferCommandList(cache, scriptClass, key, reported))
    {
        ExecuteScriptTransferCommands(*list, transfer, seed);
        return;
    }
    // Without such a list, the commands are built for this call alone. They live on the stack, so
    // execution has to finish before this function returns.
    ScriptTransferCommandList temporary;
    BuildScriptTransferCommands({scriptClass, &GetScriptFieldCommonClasses(), 0, key}, temporary, false);
    ExecuteScriptTransferCommands(temporary.commands, transfer, seed);
}

}

void WriteScriptFields(BinaryWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                       ScriptTransferCacheSlot* cache)
{
    TransferFieldsThroughCommands(kScriptWriteKey, &transfer, instance, scriptClass, cache);
}

void ReadScriptFields(BinaryReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                      ScriptTransferCacheSlot* cache)
{
    TransferFieldsThroughCommands(kScriptReadKey, &transfer, instance, scriptClass, cache);
}

void RemapScriptFieldPPtrs(PPtrRemapTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                           ScriptTransferCacheSlot* cache)
{
    TransferFieldsThroughCommands(kScriptRemapKey, &transfer, instance, scriptClass, cache);
}

void BuildScriptFieldsTypeTree(TypeTreeBuilder& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                               ScriptTransferCacheSlot* cache)
{
    TransferFieldsThroughCommands(kScriptTypeTreeKey, &transfer, instance, scriptClass, cache);
}

#pragma once

#include "Runtime/Scripting/ScriptingTypes.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
class TypeTreeBuilder;
struct ScriptTransferCacheSlot;

// The entry points a script behaviour's transfer calls after its own members, with its managed instance, the
// instance's script class and the script's command-cache slot. The first call for a script compiles its command
// lists into the slot; without a slot (null) the lists are compiled for the one call and dropped. A null instance
// does nothing.

void WriteScriptFields(BinaryWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                       ScriptTransferCacheSlot* cache);
void ReadScriptFields(BinaryReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                      ScriptTransferCacheSlot* cache);
void RemapScriptFieldPPtrs(PPtrRemapTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                           ScriptTransferCacheSlot* cache);
// Adds the script's fields as children of the builder's current node (the behaviour's "Base"). Null nested class
// fields of the instance receive new objects, as with the other kinds.
void BuildScriptFieldsTypeTree(TypeTreeBuilder& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                               ScriptTransferCacheSlot* cache);

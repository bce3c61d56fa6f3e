#pragma once

#include <cstdint>

// Transfer flags: fixed for the whole transfer and readable by every class's transfer function.
enum TransferFlags : uint32_t
{
    kNoTransferFlags = 0,
    // Object references are stored as (file ID, path ID) of a serialized file, not as instance IDs.
    kSerializedFileReferences = 0x1,
    // In-memory copy or instantiation: hierarchy references are left out in all four kinds.
    kCloneTransfer = 0x4000,
    // Read by the loading thread: reference resolution takes the locked path.
    kLoadingThreadTransfer = 0x800000,
};

// Meta flags, per field, ORed down the field hierarchy.
enum TransferMetaFlags : uint32_t
{
    kNoMetaFlags = 0,
    // Carried on the two fields of a stored object reference.
    kReferenceFieldMetaFlag = 0x1,
    // References followed by the collector of referenced objects.
    kCollectReferenceMetaFlag = 0x40,
    // Settings fields an editor shows in its simple view; no meaning at run time.
    kSimpleEditorMetaFlag = 0x800,
    // Set by the type-tree builder on a node followed by an alignment step.
    kFollowedByAlignMetaFlag = 0x4000,
    // Set by the type-tree builder on every node with such a node below it.
    kHasAlignedDescendantMetaFlag = 0x8000,
    // Values an editor shows but never lets the user change.
    kNotEditableMetaFlag = 0x800000,
    // The meta flags of hierarchy links (a game object's components, a component's game object, children).
    kHierarchyReferenceMetaFlags = 0x10041,
};

// The target platform of every writer in this system.
constexpr int kNoTargetPlatform = -2;

#pragma once

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTree;
class TypeTreeBuilder;

// Fields that only a binary transfer and a type tree describe, such as a script instance's fields: the text
// transfers reach them by converting between their text and the bytes the type tree lays out. References in
// the bytes are instance IDs (no serialized-file references).
class BinaryFieldBlock
{
public:
    virtual ~BinaryFieldBlock() {}
    virtual void Write(BinaryWriteTransfer& transfer) const = 0;
    virtual void Read(BinaryReadTransfer& transfer) const = 0;
    // Adds the fields as children of the builder's current node.
    virtual void BuildTypeTree(TypeTreeBuilder& transfer) const = 0;
    // The type whose fields the block's top holds (a script's class name), under which the text reader looks up
    // former field names; null when it has none.
    virtual const char* GetTypeName() const { return nullptr; }
    // Writes a new element of the array whose element node (in this block's type tree) is given, with the values
    // its class gives a new object, so a text element that omits a field keeps that value. False when the block
    // has no such default: the new element's values start at zero.
    virtual bool WriteDefaultElement(const TypeTree& element, BinaryWriteTransfer& transfer) const
    {
        (void)element;
        (void)transfer;
        return false;
    }
};

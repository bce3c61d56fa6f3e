/*
 * Keeps a text and a path name, and puts both through the transfer function after the base class's
 * data, so one routine fixes their order for every transfer type.
 */
#include "Runtime/Scripting/TextAsset.h"

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(TextAsset)

TextAsset::TextAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

TextAsset::~TextAsset() = default;

bool TextAsset::SetScriptTextRaw(const std::string& text)
{
    m_Script = text;
    return true;
}

template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
    transfer.Transfer(m_PathName, "m_PathName");
}

IMPLEMENT_TRANSFER_FUNCTIONS(TextAsset)

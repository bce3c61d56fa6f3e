/*
 * Defines a single field walk for a GUI style and offers it to the script field serializer as a
 * table of callbacks. Writing, reading, reference remapping and type tree building all run the
 * same GUIStyle::Transfer template, each with its own transfer object.
 * InstallGUIStyleSerialization publishes the table, so it has to run before script fields that
 * hold styles are serialized.
 */
#include "Runtime/IMGUI/GUIStyleSerialization.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/Serialization/ScriptFieldServices.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

// The order of the calls is the stored layout, so moving, adding or dropping a field changes
// reading and writing together.
template <class TransferFunction>
void GUIStyle::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Name, "m_Name");
    transfer.Align();
    static const char* const kStateNames[kStateCount] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                                         "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    // Index i picks both the state and its name, so the two orders must agree: i = 4 moves
    // m_States[4] as m_OnNormal.
    for (int i = 0; i < kStateCount; ++i)
        transfer.Transfer(m_States[i], kStateNames[i]);
    TRANSFER(m_Border);
    TRANSFER(m_Margin);
    TRANSFER(m_Padding);
    TRANSFER(m_Overflow);
    TRANSFER(m_Font);
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_Alignment);
    TRANSFER(m_WordWrap);
    TRANSFER(m_RichText);
    // Realigns the stream after the two flags above, before the wider fields that follow.
    transfer.Align();
    TRANSFER(m_TextClipping);
    TRANSFER(m_ImagePosition);
    TRANSFER(m_ContentOffset);
    TRANSFER(m_FixedWidth);
    TRANSFER(m_FixedHeight);
    TRANSFER(m_StretchWidth);
    TRANSFER(m_StretchHeight);
    transfer.Align();
}

INSTANTIATE_TEMPLATE_TRANSFER(GUIStyle)

namespace
{
GUIStyle& AsStyle(void* style)
{
    return *static_cast<GUIStyle*>(style);
}

const ScriptGUIStyleExchange kGUIStyleExchange = {
    .create = []() -> void* { return new GUIStyle(); },
    .destroy = [](void* style) { delete static_cast<GUIStyle*>(style); },
    .copy = [](void* destination, const void* source) { AsStyle(destination) = *static_cast<const GUIStyle*>(source); },
    .writeBinary = [](void* style, BinaryWriteTransfer& transfer) { AsStyle(style).Transfer(transfer); },
    .readBinary = [](void* style, BinaryReadTransfer& transfer) { AsStyle(style).Transfer(transfer); },
    .remapReferences = [](void* style, PPtrRemapTransfer& transfer) { AsStyle(style).Transfer(transfer); },
    .buildTypeTree = [](void* style, TypeTreeBuilder& transfer) { AsStyle(style).Transfer(transfer); },
    // An empty name, 8 states, 4 offsets, a font and the settings.
    .minimumStoredBytes = 312,
};
} // namespace

void InstallGUIStyleSerialization()
{
    // Fetches the whole set, changes one entry and stores it back, so the other installed services
    // are kept.
    ScriptFieldServices services = GetScriptFieldServices();
    services.guiStyle = &kGUIStyleExchange;
    SetScriptFieldServices(services);
}

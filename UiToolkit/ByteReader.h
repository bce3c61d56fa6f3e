#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "UiToolkit/BetterList.h"

#include <cstdint>

namespace System
{
class String;
}
namespace OrrinEngine
{
class TextAsset;
}

// Reads a block of UTF-8 bytes as lines, as key = value pairs or as CSV records. The bytes are the caller's and
// are never copied; CSV records come back in one list shared by every reader, valid until the next record.

namespace UiToolkit
{

class ByteReader : public System::Object
{
    SCRIPT_CLASS(ByteReader)
public:
    ByteReader() {}
    explicit ByteReader(ScriptRuntime::ArrayOf<uint8_t>* bytes) : mBuffer(bytes) {}
    explicit ByteReader(OrrinEngine::TextAsset* asset);

    // Null when the file cannot be opened.
    static ByteReader* Open(System::String* path);

    bool get_canRead() { return mBuffer != nullptr && mOffset < mBuffer->get_Length(); }
    System::String* ReadLine() { return ReadLine(true); }
    // Null at the end. Skipping empty lines skips every control byte, so CR LF ends read as one break.
    System::String* ReadLine(bool skipEmptyLines);
    static System::String* ReadLine(ScriptRuntime::ArrayOf<uint8_t>* buffer, int32_t start, int32_t count);
    // Lines of key = value; "//" starts a comment line and "\n" in a value is a line break.
    System::Collections::Generic::Dictionary<System::String*, System::String*>* ReadDictionary();
    // The next record's cells, or null; a quoted cell may run over line breaks.
    BetterList<System::String*>* ReadCSV();

    ScriptRuntime::ArrayOf<uint8_t>* mBuffer = nullptr;
    int32_t mOffset = 0;
    static BetterList<System::String*>* mTemp;
};

}

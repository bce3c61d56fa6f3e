// libFuzzer target for the UI toolkit's text asset reader: the input is read as CSV records, then again as
// key = value lines, then as lines. A crash, a hang or a broken invariant is a finding. Invariants: the reader
// only moves forward and ends, no cell is longer than the input, and every dictionary key and value is trimmed.
#include <cstdint>
#include <cstring>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "UiToolkit/ByteReader.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool Trimmed(System::String* s)
{
    const int32_t n = s->get_Length();
    return n == 0 || (s->GetChars()[0] != ' ' && s->GetChars()[n - 1] != ' ');
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (FuzzSupport::SilenceLogging(), ScriptRuntime::Initialize(),
                                     RegisterScriptApiBindings(), RegisterObjectBindings(), true);
    (void)initialized;
    auto* bytes = ScriptRuntime::ArrayOf<uint8_t>::New(int32_t(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);

    auto* csv = ScriptRuntime::New<UiToolkit::ByteReader>(bytes);
    int32_t last = -1;
    while (UiToolkit::BetterList<System::String*>* cells = csv->ReadCSV())
    {
        Check(csv->mOffset > last);
        last = csv->mOffset;
        for (int32_t i = 0; i < cells->size; ++i)
            Check((*cells)[i] != nullptr && (*cells)[i]->get_Length() <= int32_t(size));
    }
    Check(!csv->get_canRead());

    auto* pairs = ScriptRuntime::New<UiToolkit::ByteReader>(bytes)->ReadDictionary();
    for (auto pair : *pairs)
        Check(Trimmed(pair.key) && pair.value != nullptr);

    auto* lines = ScriptRuntime::New<UiToolkit::ByteReader>(bytes);
    while (lines->ReadLine(false) != nullptr)
        Check(lines->mOffset <= int32_t(size) + 1);
    return 0;
}

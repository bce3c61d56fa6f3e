// libFuzzer target for the UI toolkit's text markup: the input is the text (UTF-8, invalid bytes as U+FFFD). Every
// position is offered to the tag parser with a colour stack, the text is stripped, measured and printed without a
// font. A crash, an exception or a broken invariant is a finding. Invariants: an accepted tag moves the index
// forward and never past the end, the colour stack never drops below its base entry, stripping never lengthens
// the text, and printing leaves the shared colour stack empty.
#include <cstdint>
#include <cstring>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Tests/Fuzz/FuzzSupport.h"
#include "UiToolkit/BetterList.h"
#include "UiToolkit/DORUText.h"

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (FuzzSupport::SilenceLogging(), ScriptRuntime::Initialize(),
                                     RegisterScriptApiBindings(), RegisterObjectBindings(), true);
    (void)initialized;
    using UiToolkit::DORUText;
    System::String* text = System::String::NewLenient(reinterpret_cast<const char*>(data), size);
    const int32_t length = text->get_Length();

    auto* colors = ScriptRuntime::New<UiToolkit::BetterList<OrrinEngine::Color>>();
    colors->Add(OrrinEngine::Color(1, 1, 1, 1));
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    for (int32_t i = 0; i < length; ++i)
    {
        int32_t at = i;
        if (DORUText::ParseSymbol(text, at, colors, (i & 1) != 0, sub, bold, italic, underline, strike, ignoreColor))
            Check(at > i && at <= length);
        else
            Check(at == i);
        Check(colors->size >= 1);
        Check(sub >= 0 && sub <= 2);
    }

    System::String* stripped = DORUText::StripSymbols(text);
    Check(stripped != nullptr && stripped->get_Length() <= length);

    DORUText::encoding = true;
    DORUText::Update();
    DORUText::CalculatePrintedSize(text);
    System::String* wrapped = nullptr;
    DORUText::WrapText(text, wrapped, true);
    auto* verts = ScriptRuntime::New<UiToolkit::BetterList<OrrinEngine::Vector3>>();
    DORUText::Print(text, verts, nullptr, nullptr);
    Check(DORUText::mColors == nullptr || DORUText::mColors->size == 0);
    return 0;
}

// libFuzzer target for the response header text that scripts parse into a dictionary: the input is the text
// (UTF-8, invalid bytes as U+FFFD). A crash, a hang, any exception or a broken invariant is a finding.
// Invariants: every name is upper case, and the entries written back as header lines parse to the same
// dictionary.
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptApi/Services/WWW.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
void CheckHeaders(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A status line goes first as it stands; otherwise an empty first line keeps a name beginning with "HTTP" from
// being taken for one (a "Status" header is written as a header).
std::string WrittenBack(OrrinEngine::WWWHeaderDictionary* headers)
{
    System::String* status = nullptr;
    const bool statusLine = headers->TryGetValue(System::String::New("STATUS"), status) &&
                            status->ToUtf8().rfind("HTTP", 0) == 0;
    std::string text = statusLine ? status->ToUtf8() + "\n" : "\n";
    headers->ForEach(
        [&](System::String* name, System::String* value)
        {
            if (!statusLine || name->ToUtf8() != "STATUS")
                text += name->ToUtf8() + ": " + value->ToUtf8() + "\n";
        });
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = (FuzzSupport::SilenceLogging(), ScriptRuntime::Initialize(), true);
    (void)initialized;
    using OrrinEngine::WWW;
    // Empty input arrives as a null block.
    System::String* input = size > 0 ? System::String::NewLenient(reinterpret_cast<const char*>(data), size)
                                     : System::String::New("");
    auto* headers = WWW::ParseHTTPHeaderString(input);
    headers->ForEach(
        [](System::String* name, System::String* value)
        {
            CheckHeaders(value != nullptr);
            for (char c : name->ToUtf8())
                CheckHeaders(!(c >= 'a' && c <= 'z'));
        });
    auto* again = WWW::ParseHTTPHeaderString(System::String::New(WrittenBack(headers)));
    CheckHeaders(again->get_Count() == headers->get_Count());
    headers->ForEach(
        [&](System::String* name, System::String* value)
        {
            System::String* other = nullptr;
            CheckHeaders(again->TryGetValue(name, other) && System::String::Equals(other, value));
        });
    return 0;
}

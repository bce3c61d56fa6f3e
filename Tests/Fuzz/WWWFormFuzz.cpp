// libFuzzer target for the names of multipart form parts: the input is split at NUL bytes into a field name, a
// file name and a content type (UTF-8, invalid bytes as U+FFFD). A crash or a broken invariant is a finding.
// Invariants: the part header lines hold no line break of their own, and each quoted value ends where its
// header expects it.
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "ScriptApi/Services/WWWForm.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
void CheckForm(bool condition)
{
    if (!condition)
        __builtin_trap();
}

System::String* FormText(const std::string& text)
{
    return text.empty() ? System::String::New("") : System::String::NewLenient(text.data(), text.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized =
        (FuzzSupport::SilenceLogging(), ScriptRuntime::Initialize(), RegisterScriptApiBindings(), true);
    (void)initialized;
    std::string parts[3];
    int part = 0;
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0 && part < 2)
            ++part;
        else
            parts[part] += char(data[i]);
    }
    auto* form = ScriptRuntime::New<OrrinEngine::WWWForm>();
    auto* contents = ScriptRuntime::ArrayOf<uint8_t>::New(1);
    form->AddBinaryData(FormText(parts[0]), contents, FormText(parts[1]), FormText(parts[2]));
    auto* body = form->get_data();
    const std::string text(reinterpret_cast<const char*>(body->Data()), size_t(body->get_Length()));
    const std::string boundary(reinterpret_cast<const char*>(form->boundary->Data()), 40);
    // The part: delimiter, the two header lines, a blank line, the one content byte, the closing delimiter.
    const std::string opening = "\r\n--" + boundary + "\r\nContent-Type: ";
    CheckForm(text.rfind(opening, 0) == 0);
    const size_t typeEnd = text.find("\r\n", opening.size());
    CheckForm(typeEnd != std::string::npos);
    const std::string disposition = "\r\nContent-disposition: form-data; name=\"";
    CheckForm(text.compare(typeEnd, disposition.size(), disposition) == 0);
    const size_t nameStart = typeEnd + disposition.size();
    const size_t nameEnd = text.find('"', nameStart);
    CheckForm(nameEnd != std::string::npos);
    const std::string fileIntro = "; filename=\"";
    CheckForm(text.compare(nameEnd + 1, fileIntro.size(), fileIntro) == 0);
    const size_t fileStart = nameEnd + 1 + fileIntro.size();
    const size_t fileEnd = text.find('"', fileStart);
    CheckForm(fileEnd != std::string::npos && text.compare(fileEnd + 1, 4, "\r\n\r\n") == 0);
    CheckForm(text.size() == fileEnd + 1 + 4 + 1 + 4 + 40 + 4);
    return 0;
}

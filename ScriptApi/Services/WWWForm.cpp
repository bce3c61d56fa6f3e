#include "ScriptApi/Services/WWWForm.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Hashtable.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/WWWTranscoder.h"

namespace OrrinEngine
{

using FormBytes = WWWForm::Bytes;
using System::String;
using System::Text::Encoding;

namespace
{
void PutText(std::vector<uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + std::strlen(text));
}

void PutBytes(std::vector<uint8_t>& out, FormBytes* bytes)
{
    ScriptRuntime::NullCheck(bytes);
    out.insert(out.end(), bytes->Data(), bytes->Data() + bytes->get_Length());
}

// A name is written raw only when it is printable ASCII without an encoded-word opener; anything else (line
// breaks, other characters, and in a quoted name a quote) goes as a quoted-printable word, so it cannot end the
// header's quoted value or start a header of its own.
void PutEncodedName(std::vector<uint8_t>& out, String* name, bool quoted)
{
    Encoding* utf8 = Encoding::get_UTF8();
    FormBytes* raw = utf8->GetBytes(ScriptRuntime::NullCheck(name));
    bool plain = WWWTranscoder::SevenBitClean(raw) && name->IndexOf(String::New("=?")) < 0;
    for (uint8_t b : *raw)
        if (quoted && b == '"')
            plain = false;
    if (plain)
    {
        PutBytes(out, raw);
        return;
    }
    PutText(out, "=?");
    PutBytes(out, utf8->GetBytes(utf8->get_HeaderName()));
    PutText(out, "?Q?");
    PutBytes(out, utf8->GetBytes(WWWTranscoder::QPEncode(name, utf8)));
    PutText(out, "?=");
}

bool IsPNGContent(FormBytes* contents)
{
    static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    return contents != nullptr && contents->get_Length() > 8 && std::memcmp(contents->Data(), kSignature, 8) == 0;
}
} // namespace

WWWForm::WWWForm()
    : formData(ScriptRuntime::New<System::Collections::Generic::List<FormBytes*>>()),
      fieldNames(ScriptRuntime::New<StringList>()), fileNames(ScriptRuntime::New<StringList>()),
      types(ScriptRuntime::New<StringList>()), boundary(FormBytes::New(40))
{
    for (int32_t i = 0; i < 40; ++i)
    {
        int32_t v = Random::Range(48, 110);
        if (v > 57)
            v += 7;
        if (v > 90)
            v += 6;
        (*boundary)[i] = uint8_t(v);
    }
}

void WWWForm::AddField(String* fieldName, String* value)
{
    AddField(fieldName, value, Encoding::get_UTF8());
}

void WWWForm::AddField(String* fieldName, String* value, Encoding* e)
{
    ScriptRuntime::NullCheck(e);
    FormBytes* bytes = e->GetBytes(ScriptRuntime::NullCheck(value));
    fieldNames->Add(fieldName);
    fileNames->Add(nullptr);
    formData->Add(bytes);
    types->Add(String::New("text/plain; charset=\"" + ScriptRuntime::ToUtf8(e->get_WebName()) + "\""));
}

void WWWForm::AddField(String* fieldName, int32_t i)
{
    AddField(fieldName, String::New(std::to_string(i)));
}

void WWWForm::AddBinaryData(String* fieldName, FormBytes* contents)
{
    AddBinaryData(fieldName, contents, nullptr, nullptr);
}

void WWWForm::AddBinaryData(String* fieldName, FormBytes* contents, String* fileName)
{
    AddBinaryData(fieldName, contents, fileName, nullptr);
}

void WWWForm::AddBinaryData(String* fieldName, FormBytes* contents, String* fileName, String* mimeType)
{
    containsFiles = true;
    const bool png = IsPNGContent(ScriptRuntime::NullCheck(contents));
    if (fileName == nullptr)
        fileName = String::Concat(ScriptRuntime::NullCheck(fieldName), String::New(png ? ".png" : ".dat"));
    fieldNames->Add(fieldName);
    fileNames->Add(fileName);
    formData->Add(contents);
    types->Add(mimeType != nullptr ? mimeType : String::New(png ? "image/png" : "application/octet-stream"));
}

System::Collections::Hashtable* WWWForm::get_headers()
{
    auto* headers = ScriptRuntime::New<System::Collections::Hashtable>();
    if (containsFiles)
        headers->set_Item(String::New("Content-Type"),
                          String::New("multipart/form-data; boundary=\"" +
                                      std::string(reinterpret_cast<const char*>(boundary->Data()), 40) + "\""));
    else
        headers->set_Item(String::New("Content-Type"), String::New("application/x-www-form-urlencoded"));
    return headers;
}

FormBytes* WWWForm::get_data()
{
    std::vector<uint8_t> out;
    out.reserve(1024);
    Encoding* utf8 = Encoding::get_UTF8();
    const int32_t count = formData->get_Count();
    if (!containsFiles)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            if (i > 0)
                out.push_back('&');
            PutBytes(out, WWWTranscoder::URLEncode(utf8->GetBytes(ScriptRuntime::NullCheck(fieldNames->get_Item(i)))));
            out.push_back('=');
            PutBytes(out, WWWTranscoder::URLEncode(formData->get_Item(i)));
        }
        return WWWTranscoder::NewBytes(out.data(), out.size());
    }
    for (int32_t i = 0; i < count; ++i)
    {
        PutText(out, "\r\n--");
        PutBytes(out, boundary);
        PutText(out, "\r\nContent-Type: ");
        // A content type is a header value too: one that could break the header is written as an encoded word.
        PutEncodedName(out, types->get_Item(i), false);
        PutText(out, "\r\nContent-disposition: form-data; name=\"");
        PutEncodedName(out, fieldNames->get_Item(i), true);
        out.push_back('"');
        if (String* fileName = fileNames->get_Item(i))
        {
            PutText(out, "; filename=\"");
            PutEncodedName(out, fileName, true);
            out.push_back('"');
        }
        PutText(out, "\r\n\r\n");
        PutBytes(out, formData->get_Item(i));
    }
    PutText(out, "\r\n--");
    PutBytes(out, boundary);
    PutText(out, "--\r\n");
    return WWWTranscoder::NewBytes(out.data(), out.size());
}

}

SCRIPT_DEFINE_CLASS(OrrinEngine::WWWForm, System::Object, "OrrinEngine", "WWWForm", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::WWWForm;
    using Bytes = WWWForm::Bytes;
    using System::String;
    using System::Text::Encoding;
    builder.Field<&WWWForm::formData>("formData", ScriptRuntime::kFieldPrivate);
    builder.Field<&WWWForm::fieldNames>("fieldNames", ScriptRuntime::kFieldPrivate);
    builder.Field<&WWWForm::fileNames>("fileNames", ScriptRuntime::kFieldPrivate);
    builder.Field<&WWWForm::types>("types", ScriptRuntime::kFieldPrivate);
    builder.Field<&WWWForm::boundary>("boundary", ScriptRuntime::kFieldPrivate);
    builder.Field<&WWWForm::containsFiles>("containsFiles", ScriptRuntime::kFieldPrivate);
    builder.Constructor<>();
    builder.Method<static_cast<void (WWWForm::*)(String*, String*)>(&WWWForm::AddField)>("AddField");
    builder.Method<static_cast<void (WWWForm::*)(String*, String*, Encoding*)>(&WWWForm::AddField)>("AddField");
    builder.Method<static_cast<void (WWWForm::*)(String*, int32_t)>(&WWWForm::AddField)>("AddField");
    builder.Method<static_cast<void (WWWForm::*)(String*, Bytes*)>(&WWWForm::AddBinaryData)>("AddBinaryData");
    builder.Method<static_cast<void (WWWForm::*)(String*, Bytes*, String*)>(&WWWForm::AddBinaryData)>(
        "AddBinaryData");
    builder.Method<static_cast<void (WWWForm::*)(String*, Bytes*, String*, String*)>(&WWWForm::AddBinaryData)>(
        "AddBinaryData");
    builder.Method<&WWWForm::get_headers>("get_headers");
    builder.Method<&WWWForm::get_data>("get_data");
}

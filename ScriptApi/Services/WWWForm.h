#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Dictionary.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace System::Text
{
class Encoding;
}
namespace System::Collections
{
class Hashtable;
}

namespace OrrinEngine
{

// An HTTP form body: URL-encoded while it holds only text fields, multipart from the first file part on.
class WWWForm : public System::Object
{
    SCRIPT_CLASS(WWWForm)
public:
    using Bytes = ScriptRuntime::ArrayOf<uint8_t>;
    using StringList = System::Collections::Generic::List<System::String*>;

    WWWForm();

    void AddField(System::String* fieldName, System::String* value);
    void AddField(System::String* fieldName, System::String* value, System::Text::Encoding* e);
    void AddField(System::String* fieldName, int32_t i);
    void AddBinaryData(System::String* fieldName, Bytes* contents);
    void AddBinaryData(System::String* fieldName, Bytes* contents, System::String* fileName);
    void AddBinaryData(System::String* fieldName, Bytes* contents, System::String* fileName, System::String* mimeType);

    // The request headers as a hashtable: the content type of the body.
    System::Collections::Hashtable* get_headers();
    Bytes* get_data();

    System::Collections::Generic::List<Bytes*>* formData = nullptr;
    StringList* fieldNames = nullptr;
    StringList* fileNames = nullptr;
    StringList* types = nullptr;
    Bytes* boundary = nullptr;
    bool containsFiles = false;
};

}

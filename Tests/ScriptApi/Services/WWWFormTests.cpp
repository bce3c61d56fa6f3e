#include "ScriptApi/Services/WWWForm.h"

#include <cstring>
#include <iterator>
#include <string>

#include "Platform/ScriptRuntime/Corlib/Encoding.h"
#include "Platform/ScriptRuntime/Corlib/Hashtable.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Services/WWWTranscoder.h"
#include "Tests/ScriptApi/Services/ServicesTestSupport.h"
#include "Tests/Support/ScriptStrings.h"

namespace
{
namespace OE = OrrinEngine;
using FormBytes = ScriptRuntime::ArrayOf<uint8_t>;

class WWWFormTest : public ServicesTest
{
protected:
    static std::string Text(FormBytes* bytes) { return std::string(reinterpret_cast<const char*>(bytes->Data()), size_t(bytes->get_Length())); }
    static FormBytes* BytesOf(const std::string& text)
    {
        FormBytes* bytes = FormBytes::New(int32_t(text.size()));
        std::memcpy(bytes->Data(), text.data(), text.size());
        return bytes;
    }
    static std::string Boundary(OE::WWWForm* form) { return Text(form->boundary); }
    static std::string ContentType(OE::WWWForm* form)
    {
        System::Collections::Hashtable* headers = form->get_headers();
        EXPECT_EQ(headers->get_Count(), 1);
        return ScriptRuntime::ToUtf8(reinterpret_cast<System::String*>(headers->get_Item(Str("Content-Type"))));
    }
};
} // namespace

// Text fields only: the URL-encoded body, lower-case escapes, fields joined by '&'.
TEST_F(WWWFormTest, UrlEncodedBody)
{
    auto* form = ScriptRuntime::New<OE::WWWForm>();
    EXPECT_EQ(form->get_data()->get_Length(), 0);
    form->AddField(Str("a b"), Str("x&y=\xC3\xBC"));
    form->AddField(Str("n"), 5);
    EXPECT_EQ(Text(form->get_data()), "a+b=x%26y%3d%c3%bc&n=5");
    EXPECT_EQ(ContentType(form), "application/x-www-form-urlencoded");
}

// A file part turns the form multipart: the text field keeps its charset type and no filename, a PNG part is
// named and typed as a picture, eight bytes of signature alone are not a PNG, and the body closes with the
// boundary.
TEST_F(WWWFormTest, MultipartBody)
{
    auto* form = ScriptRuntime::New<OE::WWWForm>();
    form->AddField(Str("k"), Str("v"));
    const std::string png("\x89PNG\r\n\x1A\n!", 9);
    form->AddBinaryData(Str("file"), BytesOf(png));
    form->AddBinaryData(Str("sig"), BytesOf(png.substr(0, 8)));
    const std::string b = Boundary(form);
    EXPECT_EQ(ContentType(form), "multipart/form-data; boundary=\"" + b + "\"");
    EXPECT_EQ(Text(form->get_data()),
              "\r\n--" + b + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\nContent-disposition: form-data; "
              "name=\"k\"\r\n\r\nv" +
                  "\r\n--" + b + "\r\nContent-Type: image/png\r\nContent-disposition: form-data; name=\"file\"; "
                  "filename=\"file.png\"\r\n\r\n" + png +
                  "\r\n--" + b + "\r\nContent-Type: application/octet-stream\r\nContent-disposition: form-data; "
                  "name=\"sig\"; filename=\"sig.dat\"\r\n\r\n" + png.substr(0, 8) + "\r\n--" + b + "--\r\n");
}

// A text field declares the charset its value was encoded in: a Latin-1 or UTF-16 value declared as UTF-8 would be
// read as other characters by the server.
TEST_F(WWWFormTest, FieldTypeNamesTheEncodingOfItsValue)
{
    using System::Text::Encoding;
    struct Case
    {
        Encoding* encoding;
        const char* charset;
    };
    const Case cases[] = {{Encoding::get_UTF8(), "utf-8"},
                          {Encoding::get_ASCII(), "us-ascii"},
                          {Encoding::GetEncoding(Str("latin1")), "iso-8859-1"},
                          {Encoding::get_Unicode(), "utf-16"},
                          {Encoding::get_BigEndianUnicode(), "utf-16BE"}};
    auto* form = ScriptRuntime::New<OE::WWWForm>();
    for (const Case& c : cases)
        form->AddField(Str("f"), Str("\xC3\xA9"), c.encoding);
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i)
        EXPECT_EQ(ScriptRuntime::ToUtf8(form->types->get_Item(i)),
                  std::string("text/plain; charset=\"") + cases[i].charset + "\"");
    EXPECT_EQ(Text(form->formData->get_Item(2)), "\xE9");
}

// Names that could not stand raw in a part header are written as encoded words: other characters, the
// encoded-word opener, a quote (which would end the quoted value), and line breaks in names and types (which
// would start headers of their own).
TEST_F(WWWFormTest, HostileNamesAreEncoded)
{
    struct Case
    {
        const char* name;
        const char* fileName;
        const char* type;
        const char* expected;
    };
    const Case cases[] = {
        {"\xC3\xA4", "f", "t", "name=\"=?utf-8?Q?=C3=A4?=\"; filename=\"f\""},
        {"=?x", "f", "t", "name=\"=?utf-8?Q?=3D=3Fx?=\"; filename=\"f\""},
        {"a\"b", "f", "t", "name=\"=?utf-8?Q?a=22b?=\"; filename=\"f\""},
        {"n", "x\r\nEvil: 1", "t", "name=\"n\"; filename=\"=?utf-8?Q?x=0D=0AEvil:_1?=\""},
        {"n", "f", "image/png\r\nEvil: 1", "Content-Type: =?utf-8?Q?image/png=0D=0AEvil:_1?=\r\n"},
    };
    for (const Case& c : cases)
    {
        auto* form = ScriptRuntime::New<OE::WWWForm>();
        form->AddBinaryData(Str(c.name), BytesOf("x"), Str(c.fileName), Str(c.type));
        const std::string body = Text(form->get_data());
        EXPECT_NE(body.find(c.expected), std::string::npos) << c.name << " / " << c.fileName << "\n" << body;
        EXPECT_EQ(body.find("\r\nEvil"), std::string::npos) << body;
    }
}

// Boundaries are 40 characters of [0-9A-Za-z], drawn anew per form.
TEST_F(WWWFormTest, Boundaries)
{
    const std::string first = Boundary(ScriptRuntime::New<OE::WWWForm>());
    const std::string second = Boundary(ScriptRuntime::New<OE::WWWForm>());
    EXPECT_NE(first, second);
    ASSERT_EQ(first.size(), 40u);
    for (char c : first + second)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

// The transcoder's two escapes and its lenient decode: '?' for a pair that is no hex, a trailing escape copied.
TEST_F(WWWFormTest, TranscoderEncodesAndDecodes)
{
    System::Text::Encoding* utf8 = System::Text::Encoding::get_UTF8();
    EXPECT_EQ(ScriptRuntime::ToUtf8(OE::WWWTranscoder::QPEncode(Str("a b_c"), utf8)), "a_b=5Fc");
    EXPECT_EQ(ScriptRuntime::ToUtf8(OE::WWWTranscoder::URLEncode(Str("a/b c"), utf8)), "a%2fb+c");
    EXPECT_EQ(ScriptRuntime::ToUtf8(OE::WWWTranscoder::URLDecode(Str("a+b%41%4a%zz%"), utf8)), "a bAJ?%");
    EXPECT_EQ(OE::WWWTranscoder::Hex2Byte(BytesOf("\x01\x0F"), 0), 0x1F);
    EXPECT_EQ(OE::WWWTranscoder::Hex2Byte(BytesOf("G0"), 0), '?');
}

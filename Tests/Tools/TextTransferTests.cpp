#include <gtest/gtest.h>

// The text form of objects: the engine's text read and write transfers over the builder's YAML.

#include <map>

#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/FieldNameConversion.h"
#include "Runtime/Serialize/MemorySerialization.h"
#include "Runtime/Serialize/TextNode.h"
#include "Runtime/Serialize/TransferFunctions/TextReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TextWriteTransfer.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SampleObject.h"
#include "Tools/DataBuilder/Text/YamlText.h"

namespace
{
// Objects by reference text, both ways.
class NameTable : public TextReferenceResolver, public TextReferenceNamer
{
public:
    void Add(const std::string& name, Object& object) { m_Objects[name] = &object; }
    bool ResolveReference(const std::string& reference, int expectedClassID, int& instanceID,
                          std::string& error) override
    {
        auto found = m_Objects.find(reference);
        if (found == m_Objects.end())
        {
            error = "no object '" + reference + "'";
            return false;
        }
        if (!found->second->IsDerivedFrom(expectedClassID))
        {
            error = "not of the class";
            return false;
        }
        instanceID = found->second->GetInstanceID();
        return true;
    }
    bool NameReference(int instanceID, std::string& reference) override
    {
        for (const auto& entry : m_Objects)
            if (entry.second->GetInstanceID() == instanceID)
            {
                reference = entry.first;
                return true;
            }
        return false;
    }

private:
    std::map<std::string, Object*> m_Objects;
};

class TextTransferTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<SampleObject>();
        m_Target = CreateObjectFromCode<SampleObject>();
        m_Names.Add("Targets/Target.asset", *m_Target);
    }
    void TearDown() override
    {
        for (SampleObject* object : m_Made)
            DestroyObjectNow(object);
        DestroyObjectNow(m_Target);
    }
    SampleObject* Make()
    {
        m_Made.push_back(CreateObjectFromCode<SampleObject>());
        return m_Made.back();
    }
    SampleObject* MakeFilled()
    {
        SampleObject* s = Make();
        s->m_Flag = true;
        s->m_Count = -7;
        s->m_Name = "hello";
        s->m_Bytes = {1, 2, 3};
        s->m_Values = {10, -20, 30, 40};
        s->m_Point = {1.5f, -2.5f, 0.1f};
        s->m_Target = m_Target;
        s->m_Targets = {PPtr<EditorExtension>(m_Target), PPtr<EditorExtension>()};
        s->m_Table = {{3, "three"}, {-1, ""}};
        s->m_Short = 0xBEEF;
        s->m_Double = 1e300;
        s->m_Big = -(int64_t(1) << 40);
        return s;
    }
    std::string WriteText(SampleObject& object)
    {
        TextNode fields;
        TextWriteTransfer transfer(fields, &m_Names);
        object.WriteText(transfer);
        EXPECT_TRUE(transfer.GetErrors().empty());
        return EmitYamlText(fields);
    }
    // The errors of reading the text into the object.
    std::vector<std::string> ReadText(Object& object, const std::string& text)
    {
        TextNode fields;
        std::string error;
        if (!ParseYamlText(text, "sample.asset", fields, error))
            return {error};
        TextReadTransfer transfer(fields, "sample.asset", &m_Names);
        transfer.SetRootTypeName(object.GetClassName());
        object.ReadText(transfer);
        transfer.ReportUnknownFields();
        return transfer.GetErrors();
    }

    NameTable m_Names;
    SampleObject* m_Target = nullptr;
    std::vector<SampleObject*> m_Made;
};

// The text form names every field as the transfer does, lays records and lists out as mappings and lists,
// writes references as "!ref" and floats as the shortest text that reads back to the same bits.
TEST_F(TextTransferTest, WritesFieldsByTheirTransferNames)
{
    EXPECT_EQ(WriteText(*MakeFilled()), "m_Flag: true\n"
                                        "m_Count: -7\n"
                                        "m_Name: hello\n"
                                        "m_Bytes: [1, 2, 3]\n"
                                        "m_Values: [10, -20, 30, 40]\n"
                                        "m_Point: {x: 1.5, y: -2.5, z: 0.1}\n"
                                        "m_Target: !ref Targets/Target.asset\n"
                                        "m_Targets: [!ref Targets/Target.asset, null]\n"
                                        "m_Table:\n"
                                        "- {first: -1, second: \"\"}\n"
                                        "- {first: 3, second: three}\n"
                                        "m_Short: 48879\n"
                                        "m_Double: 1e+300\n"
                                        "m_Big: -1099511627776\n");
}

// Text written from an object reads back into a new one with the same binary form, bit for bit.
TEST_F(TextTransferTest, RoundTripsToTheSameBytes)
{
    SampleObject* source = MakeFilled();
    source->m_Name = std::string("zero \0 and \x01 inside", 19);
    SampleObject* copy = Make();
    EXPECT_TRUE(ReadText(*copy, WriteText(*source)).empty());
    std::vector<uint8_t> expected;
    std::vector<uint8_t> actual;
    WriteObjectToBuffer(*source, expected, 0);
    WriteObjectToBuffer(*copy, actual, 0);
    EXPECT_EQ(actual, expected);
}

// A field the text leaves out keeps the object's value, a record's missing fields too; a list the text gives
// replaces the whole list.
TEST_F(TextTransferTest, LeavesOutFieldsAloneAndReplacesLists)
{
    SampleObject* object = MakeFilled();
    EXPECT_TRUE(ReadText(*object, "m_Count: 5\nm_Point: {z: 9}\nm_Values: [1]\n").empty());
    EXPECT_EQ(object->m_Count, 5);
    EXPECT_EQ(object->m_Point, (SamplePoint{1.5f, -2.5f, 9.0f}));
    EXPECT_EQ(object->m_Values, std::vector<int32_t>{1});
    EXPECT_EQ(object->m_Name, "hello");
    EXPECT_EQ(object->m_Target.GetInstanceID(), m_Target->GetInstanceID());
    EXPECT_TRUE(ReadText(*object, "m_Target: null\nm_Values:\n").empty());
    EXPECT_EQ(object->m_Target.GetInstanceID(), 0);
    EXPECT_TRUE(object->m_Values.empty());
}

// Each fault of a text names its place and what is wrong, and the other fields are still read.
TEST_F(TextTransferTest, RefusesBadTextWithItsPlace)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"m_Colour: 1", "sample.asset:1:1: unknown field 'm_Colour'"},
        {"m_Point: {x: 1, w: 2}", "sample.asset:1:17: unknown field 'm_Point.w'"},
        {"m_Count: many", "sample.asset:1:10: 'm_Count' needs a whole number, not 'many'"},
        {"m_Count: \"5\"", "sample.asset:1:10: 'm_Count' needs a whole number, not '5'"},
        {"m_Short: 70000", "sample.asset:1:10: 'm_Short' needs a whole number from 0 to 65535, not '70000'"},
        {"m_Values: [1, -3000000000]",
         "sample.asset:1:15: 'm_Values[1]' needs a whole number from -2147483648 to 2147483647, not '-3000000000'"},
        {"m_Flag: maybe", "sample.asset:1:9: 'm_Flag' needs true or false, not 'maybe'"},
        {"m_Double: 1.5.2", "sample.asset:1:11: 'm_Double' needs a number, not '1.5.2'"},
        {"m_Point: 3", "sample.asset:1:10: 'm_Point' needs a mapping of fields, not a value"},
        {"m_Values: 3", "sample.asset:1:11: 'm_Values' needs a list, not a value"},
        {"m_Name: {a: 1}", "sample.asset:1:9: 'm_Name' needs text, not a mapping"},
        {"m_Target: Targets/Target.asset",
         "sample.asset:1:11: 'm_Target' needs a reference (!ref asset#object) or null, not 'Targets/Target.asset'"},
        {"m_Target: !ref Nothing.asset", "sample.asset:1:11: 'm_Target': no object 'Nothing.asset'"},
        {"m_Count: [1", "sample.asset:2:1: did not find expected ',' or ']' while parsing a flow sequence"},
    };
    for (const auto& entry : cases)
    {
        SampleObject* object = Make();
        const std::vector<std::string> errors = ReadText(*object, std::string(entry.text) + "\n");
        ASSERT_EQ(errors.size(), 1u) << entry.text;
        EXPECT_EQ(errors[0], entry.error);
    }
    SampleObject* object = Make();
    EXPECT_EQ(ReadText(*object, "m_Count: x\nm_Name: kept\n").size(), 1u);
    EXPECT_EQ(object->m_Name, "kept");
}
} // namespace

// A field the text gives under a former name of its class or of a record type is read into the current field;
// under both names, the current one is read and the former is reported as unknown.
TEST_F(TextTransferTest, FieldsUnderFormerNamesAreRead)
{
    SampleObject* object = Make();
    RegisterFieldNameConversion(object->GetClassName(), "m_FormerCount", "m_Count");
    RegisterFieldNameConversion("SamplePoint", "m_FormerX", "x");
    EXPECT_TRUE(ReadText(*object, "m_FormerCount: 5\nm_Point: {m_FormerX: 2, y: 3, z: 4}\n").empty());
    EXPECT_EQ(object->m_Count, 5);
    EXPECT_EQ(object->m_Point.x, 2.0f);

    const std::vector<std::string> errors = ReadText(*object, "m_Count: 1\nm_FormerCount: 9\n");
    EXPECT_EQ(object->m_Count, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("m_FormerCount"), std::string::npos) << errors[0];
}

// The player settings' web screen size, given under the names older settings files use, reaches its fields.
TEST_F(TextTransferTest, PlayerSettingsTakeTheFormerWebScreenNames)
{
    RegisterTestClasses<PlayerSettings>();
    PlayerSettings::InitializeClass();
    auto* settings = CreateObjectFromCode<PlayerSettings>();
    EXPECT_TRUE(ReadText(*settings, "defaultWebScreenWidth: 800\ndefaultWebScreenHeight: 500\n").empty());
    EXPECT_EQ(settings->defaultScreenWidthWeb, 800);
    EXPECT_EQ(settings->defaultScreenHeightWeb, 500);
    DestroyObjectNow(settings);
}

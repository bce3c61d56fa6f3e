#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An image without a class list: its classes join it from their definitions below, which nothing else names.
namespace ImageMemberTests
{
ScriptRuntime::Image* SelfListedImage();

class Zebra : public System::Object
{
    SCRIPT_CLASS(Zebra)
};

class Aardvark : public System::Object
{
    SCRIPT_CLASS(Aardvark)
};

enum class Stripe : int32_t
{
    Thin = 0,
    Wide = 1,
};
SCRIPT_ENUM(Stripe);

SCRIPT_DEFINE_IMAGE(SelfListedImage, "SelfListed.dll")
}

SCRIPT_DEFINE_CLASS(ImageMemberTests::Zebra, System::Object, "SelfListed", "Zebra", ImageMemberTests::SelfListedImage)
{
}

SCRIPT_DEFINE_CLASS(ImageMemberTests::Aardvark, System::Object, "SelfListed", "Aardvark",
                    ImageMemberTests::SelfListedImage)
{
}

SCRIPT_DEFINE_ENUM(ImageMemberTests, Stripe, "SelfListed", "Stripe", ImageMemberTests::SelfListedImage)
{
    builder.Constant("Thin", ImageMemberTests::Stripe::Thin);
    builder.Constant("Wide", ImageMemberTests::Stripe::Wide);
}

namespace
{
// A class missing from a hand-kept list was not found by name; and the order of an image's classes must not
// follow the order the linker happened to put their files in.
TEST(ImageMemberTest, ClassesDefinedForAnImageAreFoundByNameInTheOrderOfTheirNames)
{
    ScriptRuntime::Image* image = ImageMemberTests::SelfListedImage();
    ScriptRuntime::Class* zebra = image->FindClass("SelfListed", "Zebra");
    ASSERT_NE(zebra, nullptr);
    EXPECT_EQ(zebra, ScriptRuntime::ClassOf<ImageMemberTests::Zebra>());
    EXPECT_EQ(image->FindClass("SelfListed", "Aardvark"), ScriptRuntime::ClassOf<ImageMemberTests::Aardvark>());
    EXPECT_EQ(image->FindClass("SelfListed", "Stripe"), ScriptRuntime::ClassOf<ImageMemberTests::Stripe>());
    std::vector<std::string> names;
    for (ScriptRuntime::Class* klass : image->classes)
        names.push_back(ScriptRuntime::GetClassFullName(klass));
    EXPECT_EQ(names, (std::vector<std::string>{"SelfListed.Aardvark", "SelfListed.Stripe", "SelfListed.Zebra"}));
}
}

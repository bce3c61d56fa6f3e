#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include <cstddef>

// What a class's registration and an image's accessor need of images; the image record itself, with its lock and
// index, is in Image.h.

namespace ScriptRuntime
{

// Defines an image on first use and adds it to the list of known images.
Image* DefineImage(const char* name, Image* (*accessor)(), void (*populate)() = nullptr);
// A class of the image that `accessor` answers, declared by `declare` when an image without a populate
// function is populated. The class definition macros add one for each class they define, so such an image
// holds every class the program links for it; always true.
bool AddImageMember(Image* (*accessor)(), const char* nameSpace, const char* name, Class* (*declare)());
// By name, with or without a ".dll" or ".exe" ending; null when no such image is known.
Image* FindImage(const char* name);
Image* GetCorlibImage();

// An image accessor: `Image* Accessor()` that defines the image on first call, with the function that lists
// its classes when one is given; without one, the classes defined for it join by themselves.
#define SCRIPT_DEFINE_IMAGE(Accessor, FileName, ...)                                                   \
    ::ScriptRuntime::Image* Accessor()                                                                 \
    {                                                                                                  \
        static ::ScriptRuntime::Image* const s_Image =                                                 \
            ::ScriptRuntime::DefineImage(FileName, &Accessor __VA_OPT__(, &__VA_ARGS__));              \
        return s_Image;                                                                                \
    }

// The key of a class among its image's members: its full name as a template argument.
template <size_t N>
struct ImageMemberName
{
    char text[N];
    constexpr ImageMemberName(const char (&name)[N])
    {
        for (size_t i = 0; i < N; ++i)
            text[i] = name[i];
    }
};

// One per class, defined beside the class (SCRIPT_IMAGE_MEMBER). A library's generated list of its classes
// names each one (SCRIPT_IMAGE_ANCHOR) from the file of the image's accessor, so a program that uses the image
// links every class of it, even one that no code names.
template <auto Accessor, ImageMemberName Name>
struct ImageAnchor
{
    static const bool joined;
};
}

// The anchor of the class of that full name in the image.
#define SCRIPT_IMAGE_ANCHORED(ImageAccessor, Namespace, Name) \
    ::ScriptRuntime::ImageAnchor<&ImageAccessor, ::ScriptRuntime::ImageMemberName(Namespace "." Name)>::joined

// At global scope, beside a class definition: the class joins its image.
#define SCRIPT_IMAGE_MEMBER(ImageAccessor, Namespace, Name, Declare)                     \
    template <>                                                                          \
    const bool SCRIPT_IMAGE_ANCHORED(ImageAccessor, Namespace, Name) =                   \
        ::ScriptRuntime::AddImageMember(&ImageAccessor, Namespace, Name, Declare);

// In the file of an image's accessor, for each class of its library's list (cmake/ScriptImageAnchors.py
// writes it): declares the anchor, which the list then refers to so the linker keeps the class's definition.
#define SCRIPT_IMAGE_ANCHOR(ImageAccessor, Namespace, Name) \
    template <>                                             \
    const bool SCRIPT_IMAGE_ANCHORED(ImageAccessor, Namespace, Name);

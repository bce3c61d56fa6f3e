# Outside libraries, all from Debian packages (scripts/install-deps installs them).
set(GRUM_PLATFORM_LIBS)
set(GRUM_RUNTIME_LIBS)

pkg_check_modules(BDWGC REQUIRED IMPORTED_TARGET bdw-gc)
list(APPEND GRUM_PLATFORM_LIBS PkgConfig::BDWGC)

# The class library's regular expressions, over UTF-16 strings.
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-16)
list(APPEND GRUM_PLATFORM_LIBS PkgConfig::PCRE2)

pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# SDL2 is opened at run time by Platform/Host/HostSdlLibrary, so only its headers are used here; tests that
# drive SDL themselves link PkgConfig::SDL2.
add_library(grum_sdl2_headers INTERFACE)
target_include_directories(grum_sdl2_headers SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
target_compile_options(grum_sdl2_headers INTERFACE ${SDL2_CFLAGS_OTHER})
target_link_libraries(grum_sdl2_headers INTERFACE ${CMAKE_DL_LIBS})
list(APPEND GRUM_PLATFORM_LIBS PkgConfig::EGL PkgConfig::GLESV2 grum_sdl2_headers)

# PNG and JPEG files, for the image module.
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
set(GRUM_IMAGE_LIBS PkgConfig::LIBPNG PkgConfig::LIBJPEG)

# Rigid bodies, collision and queries, behind Platform/Physics.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
list(APPEND GRUM_PLATFORM_LIBS PkgConfig::BULLET)

# The 2D world, linked by the 2D physics module alone (cmake/modules.txt).
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)

# libcurl (Platform/Net/NetCurlLibrary) and FFmpeg (Platform/Video/VideoLibrary) are opened on first use, so only
# their headers are used here; tests that encode clips themselves link PkgConfig::LIBAV.
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
add_library(grum_lazy_headers INTERFACE)
target_include_directories(grum_lazy_headers SYSTEM INTERFACE ${LIBCURL_INCLUDE_DIRS} ${LIBAV_INCLUDE_DIRS})
target_compile_options(grum_lazy_headers INTERFACE ${LIBCURL_CFLAGS_OTHER} ${LIBAV_CFLAGS_OTHER})
list(APPEND GRUM_PLATFORM_LIBS grum_lazy_headers)

# The loopback HTTP and HTTPS peers of the web tests.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# The data builder's text sources are YAML.
pkg_check_modules(LIBYAML REQUIRED IMPORTED_TARGET yaml-0.1)
# Mesh sources of the content are Wavefront OBJ.
pkg_check_modules(TINYOBJLOADER REQUIRED IMPORTED_TARGET tinyobjloader)
find_package(ZLIB REQUIRED)
# The gameplay recordings' frames (Platform/Services/GameplayRecording).
list(APPEND GRUM_PLATFORM_LIBS ZLIB::ZLIB)
# Triangulation of sprite outlines: GLU's tessellator, behind Runtime/Graphics/PolygonTessellator.
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
# Dynamic font faces and glyph rasterisation, behind Runtime/Fonts/FontBackend.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# The LZMA decoder of streamed containers, behind Runtime/Web/CompressedFileStream.
pkg_check_modules(LIBLZMA REQUIRED IMPORTED_TARGET liblzma)

# The Metal layer (Platform/Metal) draws through Vulkan, whose loader it opens on first use (only the headers are
# used here), and compiles its programs to SPIR-V with glslang's static libraries.
find_path(VULKAN_INCLUDE_DIR vulkan/vulkan.h REQUIRED)
find_path(GLSLANG_INCLUDE_DIR glslang/Include/glslang_c_interface.h REQUIRED)
set(GRUM_GLSLANG_LIBS)
foreach(lib SPIRV glslang MachineIndependent OSDependent GenericCodeGen OGLCompiler glslang-default-resource-limits
            SPIRV-Tools-opt SPIRV-Tools)
  find_library(GRUM_GLSLANG_${lib} ${lib} REQUIRED)
  list(APPEND GRUM_GLSLANG_LIBS ${GRUM_GLSLANG_${lib}})
endforeach()
add_library(grum_metal_deps INTERFACE)
target_include_directories(grum_metal_deps SYSTEM INTERFACE ${VULKAN_INCLUDE_DIR} ${GLSLANG_INCLUDE_DIR})
# The libraries refer to each other both ways.
target_link_libraries(grum_metal_deps INTERFACE ${GRUM_GLSLANG_LIBS} ${GRUM_GLSLANG_LIBS} Threads::Threads)
list(APPEND GRUM_PLATFORM_LIBS grum_metal_deps)
# The data builder writes the Metal programs from the OpenGL ES 3 ones through SPIR-V.
find_path(SPIRV_CROSS_INCLUDE_DIR spirv_cross/spirv_cross_c.h REQUIRED)
find_library(GRUM_SPIRV_CROSS_C spirv-cross-c-shared REQUIRED)

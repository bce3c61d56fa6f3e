/*
 * Decodes JPEG data into a view supplied by the target, and encodes views to JPEG bytes, through
 * libjpeg. The library calls back into functions set up here: the source hands over one memory
 * block, the destination collects output in a staging buffer and appends it to a vector, and
 * errors jump out with longjmp. The public functions own the library structs and buffers, while
 * DecodeJpegRows and EncodeJpegRows set the jump point and do the library work. Cleanup therefore
 * runs in the public function on success and failure alike.
 */
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "Runtime/Image/ImageFileCoding.h"
#include "Runtime/Image/ImageFileCodingPrivate.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
// The library's 24-bit order is a build option of older libraries (R, G, B unless it says otherwise); the
// engine's RGB24 is R, G, B.
#if defined(RGB_RED) && defined(RGB_BLUE)
constexpr bool kLibraryOrderIsBGR = RGB_RED == 2 && RGB_BLUE == 0;
#else
constexpr bool kLibraryOrderIsBGR = false;
#endif

// Plain data shared with the library's callbacks; an error jumps back over everything between.
struct JpegErrors
{
    // Must stay the first member: OnJpegError casts the library's err pointer back to the whole
    // struct.
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The library requires that this handler does not return. The text is formatted before the jump
// because the caller reports it after destroying the library struct.
[[noreturn]] void OnJpegError(j_common_ptr info)
{
    JpegErrors* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// The library's warnings (a file that ends early among them) go to the engine's console.
void OnJpegMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    LogPrintf("%s\n", text);
}

// Nothing to do, as SetJPEGMemorySource has already set the pointers, but the library calls it
// regardless.
void InitSource(j_decompress_ptr)
{
}

// Past the end the library gets an end-of-image marker, after its premature-end warning.
boolean FillInputBuffer(j_decompress_ptr info)
{
    // Static, because the library goes on reading these bytes after the function has returned.
    static const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    // Also keeps a negative count from turning into a huge value in the size_t cast below.
    if (count <= 0)
        return;
    // With 10 bytes left, a skip of 5000 ends at the substitute marker instead of moving the
    // pointer outside the block.
    if (size_t(count) > info->src->bytes_in_buffer)
    {
        FillInputBuffer(info);
        return;
    }
    info->src->next_input_byte += count;
    info->src->bytes_in_buffer -= size_t(count);
}

// The caller owns the data, so there is nothing to release.
void TermSource(j_decompress_ptr)
{
}

struct StagingDestination
{
    // First member, so that info->dest can be cast back to the whole struct.
    jpeg_destination_mgr manager;
    std::vector<uint8_t>* out;
    JOCTET* buffer;
};

constexpr size_t kStagingBytes = 0xFFFF;

void InitDestination(j_compress_ptr info)
{
    StagingDestination* d = reinterpret_cast<StagingDestination*>(info->dest);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kStagingBytes;
}

// A full staging buffer is appended whole and used again.
boolean EmptyOutputBuffer(j_compress_ptr info)
{
    StagingDestination* d = reinterpret_cast<StagingDestination*>(info->dest);
    // By the library's rule the whole buffer counts as full here, so free_in_buffer is not
    // consulted.
    d->out->insert(d->out->end(), d->buffer, d->buffer + kStagingBytes);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kStagingBytes;
    return TRUE;
}

void TermDestination(j_compress_ptr info)
{
    StagingDestination* d = reinterpret_cast<StagingDestination*>(info->dest);
    // Appends only the used part of the last buffer. This runs from jpeg_finish_compress, so after
    // an error it is skipped and out may hold part of a file.
    d->out->insert(d->out->end(), d->buffer, d->buffer + (kStagingBytes - d->manager.free_in_buffer));
}

void CopyDecodedRow(const JSAMPLE* in, uint8_t* out, int32_t width, int components)
{
    for (int32_t x = 0; x < width; ++x, out += 3, in += components)
    {
        // A one-component file is grey, and its value is repeated in all three channels.
        if (components == 1)
            out[0] = out[1] = out[2] = in[0];
        else if (kLibraryOrderIsBGR)
        {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
        else
            std::memcpy(out, in, 3);
    }
}

bool DecodeJpegRows(jpeg_decompress_struct& info, JpegErrors& errors, const uint8_t* data, size_t size,
                    ImageDecodeTarget& target)
{
    // The jump point must be set in this frame, which stays active during the library calls, and
    // before jpeg_create_decompress, which can itself fail. After a jump setjmp returns 1 and
    // errors.message is already filled.
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    SetJPEGMemorySource(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Tested between reading the header and starting decompression, before the library takes its
    // working memory for the picture.
    if (!ImageFileSizeAllowed(info.image_width, info.image_height, errors.message, sizeof errors.message))
        return false;
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3)
    {
        std::snprintf(errors.message, sizeof errors.message, "%d colour components are not supported", components);
        return false;
    }
    const int32_t width = int32_t(info.output_width), height = int32_t(info.output_height);
    const ImageReference view = target.PrepareImage(width, height, TextureFormat::RGB24);
    if (!view.HasData())
    {
        std::snprintf(errors.message, sizeof errors.message, "no image of %dx%d could be made", width, height);
        return false;
    }
    // Taken from the library's image pool, so jpeg_destroy_decompress frees it even when an error
    // jumps out of the loop.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               JDIMENSION(width * components), 1);
    while (info.output_scanline < info.output_height)
    {
        // Read before jpeg_read_scanlines, which advances the counter.
        const int32_t fileRow = int32_t(info.output_scanline);
        jpeg_read_scanlines(&info, row, 1);
        CopyDecodedRow(row[0], view.GetRowPtr(height - 1 - fileRow), width, components);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool EncodeJpegRows(jpeg_compress_struct& info, JpegErrors& errors, StagingDestination& destination,
                    const ImageReference& image, int quality)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    info.dest = &destination.manager;
    info.image_width = JDIMENSION(image.GetWidth());
    info.image_height = JDIMENSION(image.GetHeight());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it has to be set first; the quality then replaces
    // the default tables.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, FALSE);
    jpeg_start_compress(&info, TRUE);
    for (int32_t y = image.GetHeight() - 1; y >= 0; --y)
    {
        // The library reads straight from the image row, so the image must hold three bytes per
        // pixel in the library's order.
        JSAMPROW row = image.GetRowPtr(y);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

JpegErrors* InitErrors(JpegErrors& errors)
{
    // Comes first because it fills in every handler and would overwrite the two replaced below.
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &OnJpegError;
    errors.manager.output_message = &OnJpegMessage;
    errors.message[0] = 0;
    return &errors;
}
} // namespace

void SetJPEGMemorySource(jpeg_decompress_struct* info, const uint8_t* data, size_t size)
{
    // The permanent pool keeps the struct until the decompressor is destroyed, and a later call
    // reuses it. info->mem exists only after jpeg_create_decompress.
    if (!info->src)
        info->src = static_cast<jpeg_source_mgr*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    info->src->init_source = &InitSource;
    info->src->fill_input_buffer = &FillInputBuffer;
    info->src->skip_input_data = &SkipInputData;
    info->src->resync_to_restart = &jpeg_resync_to_restart;
    info->src->term_source = &TermSource;
    // The bytes are not copied, so data must stay valid until decoding has ended.
    info->src->next_input_byte = data;
    info->src->bytes_in_buffer = size;
}

bool DecodeJPEGImage(const uint8_t* data, size_t size, ImageDecodeTarget& target, std::string* error)
{
    if (!data || size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return ImageFileFail(error, "cannot decode JPEG: not a JPEG file");
    JpegErrors errors;
    jpeg_decompress_struct info;
    // Zeroed so that jpeg_destroy_decompress finds no memory manager to free if creation fails
    // early.
    std::memset(&info, 0, sizeof info);
    info.err = &InitErrors(errors)->manager;
    const bool ok = DecodeJpegRows(info, errors, data, size, target);
    jpeg_destroy_decompress(&info);
    if (!ok)
        return ImageFileFail(error, std::string("cannot decode JPEG: ") + errors.message);
    return true;
}

bool EncodeImageToJPEG(const ImageReference& image, std::vector<uint8_t>& out, int quality, std::string* error)
{
    if (!image.HasData())
        return ImageFileFail(error, "cannot encode JPEG: the image is empty");
    // Whatever the source format and stride, the encoder is given packed 24-bit rows.
    Image converted(image.GetWidth(), image.GetHeight(), TextureFormat::RGB24);
    converted.BlitImage(image, kBlitCopy);
    if (kLibraryOrderIsBGR)
    {
        Image swapped(image.GetWidth(), image.GetHeight(), TextureFormat::BGR24);
        swapped.BlitImage(converted, kBlitCopy);
        converted = std::move(swapped);
    }
    // Cleared only after the empty-image check, so that refusal leaves the caller's bytes alone.
    out.clear();
    // Lives here rather than in EncodeJpegRows so that a jump cannot bypass its destructor.
    std::vector<JOCTET> staging(kStagingBytes);
    StagingDestination destination{{}, &out, staging.data()};
    destination.manager.init_destination = &InitDestination;
    destination.manager.empty_output_buffer = &EmptyOutputBuffer;
    destination.manager.term_destination = &TermDestination;
    JpegErrors errors;
    jpeg_compress_struct info;
    std::memset(&info, 0, sizeof info);
    info.err = &InitErrors(errors)->manager;
    const bool ok = EncodeJpegRows(info, errors, destination, converted, quality);
    jpeg_destroy_compress(&info);
    if (!ok)
        return ImageFileFail(error, std::string("cannot encode JPEG: ") + errors.message);
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/JpegBuilder.h"

#include <cstdio>  // jpeglib.h uses FILE without including it
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace velmora::test {

Bytes buildJpeg(int width, int height) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // With libjpeg's standard error manager, a compression error ends the process instead of
    // returning.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // libjpeg allocates the buffer and sets length as it writes; the buffer is released with free
    // below once it has been copied.
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // One grey channel per pixel.
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // One row of value 128 is reused for every scanline, so the whole image has that single level.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width), 128);
    JSAMPROW rows[] = {row.data()};
    while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The bytes are copied out before the buffer is freed.
    Bytes file(buffer, buffer + length);
    std::free(buffer);
    return file;
}

}  // namespace velmora::test

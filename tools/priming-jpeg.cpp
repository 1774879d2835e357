// Writes wrappers/GUIVideoPrimingJpeg.cpp: the small baseline JPEG whose header the
// video decoder reads before every frame, so that frames without Huffman tables of
// their own decode with the standard ones. A 16 x 16 image of white, quality 75,
// the library's standard tables, 2 x 2 chroma subsampling: SOI, JFIF APP0, two DQT,
// SOF0, four DHT, SOS, six bytes of scan data, EOI (631 bytes).
//
//   g++ -O1 tools/priming-jpeg.cpp -ljpeg -o /tmp/priming-jpeg && /tmp/priming-jpeg > wrappers/GUIVideoPrimingJpeg.cpp

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

int main()
{
    jpeg_compress_struct kInfo;
    jpeg_error_mgr kError;
    kInfo.err = jpeg_std_error(&kError);
    jpeg_create_compress(&kInfo);
    unsigned char* pubOut = nullptr;
    unsigned long ulSize = 0;
    jpeg_mem_dest(&kInfo, &pubOut, &ulSize);
    kInfo.image_width = 16;
    kInfo.image_height = 16;
    kInfo.input_components = 3;
    kInfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&kInfo);
    jpeg_set_quality(&kInfo, 75, TRUE);
    jpeg_start_compress(&kInfo, TRUE);
    std::vector<unsigned char> kRow(16 * 3);
    for (size_t i = 0; i < kRow.size(); i += 3)
    {
        kRow[i] = 0xFF;
        kRow[i + 1] = 0xFF;
        kRow[i + 2] = 0xFF;
    }
    while (kInfo.next_scanline < kInfo.image_height)
    {
        JSAMPROW pubRow = kRow.data();
        jpeg_write_scanlines(&kInfo, &pubRow, 1);
    }
    jpeg_finish_compress(&kInfo);
    jpeg_destroy_compress(&kInfo);

    std::printf("// Written by tools/priming-jpeg.cpp; do not edit.\n"
                "#include \"wrappers/GUIVideoPrimingJpeg.h\"\n\n"
                "const unsigned int huffman2_jpg_len = %lu;\n"
                "const unsigned char huffman2_jpg[] = {",
                ulSize);
    for (unsigned long i = 0; i < ulSize; ++i)
        std::printf("%s0x%02X%s", i % 12 == 0 ? "\n    " : "", pubOut[i], i + 1 < ulSize ? ", " : "");
    std::printf("\n};\n");
    std::free(pubOut);
    return 0;
}

#ifndef GUIVIDEOPRIMINGJPEG_H
#define GUIVIDEOPRIMINGJPEG_H

// A complete 631-byte baseline JPEG (16 x 16 white) with the standard Huffman tables:
// the video decoder reads its header before each frame, so that Motion-JPEG frames,
// which usually carry no Huffman tables, decode with these. Written by
// tools/priming-jpeg.cpp.
extern const unsigned int huffman2_jpg_len;
extern const unsigned char huffman2_jpg[];

#endif

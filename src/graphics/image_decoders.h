#pragma once
// The decoders behind DecodeImage, one per format, and what they share. Each one reads the
// file from its start, refuses a header whose size the file's bytes cannot possibly decode
// to before it allocates anything, writes the pixels straight into the image's own buffer,
// and fails on a short read: no decoder makes up pixels that the file does not hold.
#include "files/file.h"
#include "graphics/image_codec.h"

bool DecodePng(IFile& file, DecodedImage& image, long long maxPixels);
bool DecodeJpeg(IFile& file, DecodedImage& image, long long maxPixels);
bool DecodeGif(IFile& file, DecodedImage& image, long long maxPixels);
bool DecodeBmp(IFile& file, DecodedImage& image, long long maxPixels);
bool DecodeTga(IFile& file, DecodedImage& image, long long maxPixels);

// Reads exactly `count` bytes; false when the file ends first.
bool ReadExactly(IFile& file, void* buffer, size_t count);
// Makes `image` width x height pixels (transparent black); false when the size is empty, more
// than `maxPixels`, or the memory cannot be had.
bool AllocateImage(DecodedImage& image, long long width, long long height, long long maxPixels);

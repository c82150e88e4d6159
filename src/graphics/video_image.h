#pragma once
// An image held by the video driver: an opaque handle.
typedef struct VideoImageData* VideoImage;

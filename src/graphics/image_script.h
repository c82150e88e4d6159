#pragma once
// The Image script object: one VideoImage of the video driver, with the read-only
// properties width and height.
#include <jsapi.h>

#include "graphics/video_image.h"

class NativeCall;

// A new Image object for `image`. An owned image is destroyed with the object, and also
// when the object cannot be made; null then.
JSObject* CreateImageObject(JSContext* cx, VideoImage image, bool owned);

// The image of an Image object, else null; reports nothing.
VideoImage GetImageOf(const JS::Value& value);
bool IsImageObject(const JS::Value& value);
// The image of an Image object; anything else reports "Invalid image object" and gives null.
VideoImage ArgImage(JSContext* cx, JS::HandleValue value);
// Argument `index` of a native as an image; false after the argument message (type word
// "Image").
bool ImageArg(NativeCall& call, unsigned index, VideoImage& image);

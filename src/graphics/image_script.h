#pragma once
// The Image script object: one VideoImage of the video driver, with the read-only
// properties width and height.
#include <jsapi.h>

#include "graphics/video_image.h"

// A new Image object for `image`. An owned image is destroyed with the object, and also
// when the object cannot be made; null then.
JSObject* CreateImageObject(JSContext* cx, VideoImage image, bool owned);

// The image of an Image object, else null; reports nothing and runs no script.
VideoImage GetImageOf(const JS::Value& value);

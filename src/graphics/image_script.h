#pragma once
// The Image script object: one VideoImage of the video driver, with the read-only
// properties width and height.
#include <jsapi.h>

#include "graphics/video_image.h"
#include "script/arg_traits.h"

// A new Image object for `image`. An owned image is destroyed with the object, and also
// when the object cannot be made; null then.
JSObject* CreateImageObject(JSContext* cx, VideoImage image, bool owned);

// The image of an Image object, else null; reports nothing and runs no script.
VideoImage GetImageOf(const JS::Value& value);

// An Image argument of a typed native: the image of an Image object. Any other value reports
// "Invalid image object", then the argument message with the type word "Image". The image
// lives as long as the call's arguments hold its object.
struct ImageArg {
  VideoImage image = nullptr;
};

template <>
struct ArgTraits<ImageArg> : ValueArg<ImageArg> {
  static bool Convert(NativeCall& call, unsigned index, ValueHolder<ImageArg>& held);
};

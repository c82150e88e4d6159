// The Image object: the constructor's forms, createSurface, clone and the read-only size.
#include "graphics/image_script.h"

#include <memory>
#include <string>
#include <utility>

#include "graphics/graphics_registrations.h"
#include "graphics/image_services.h"
#include "graphics/surface_script.h"
#include "graphics/video.h"
#include "script/binder.h"
#include "script/run_context.h"
#include "script/script_registry.h"

namespace {

// The identifiers of the system images (SYSTEM_ARROW, SYSTEM_UPARROW, SYSTEM_DOWNARROW).
constexpr int kSystemArrow = 1;
constexpr int kSystemUpArrow = 2;
constexpr int kSystemDownArrow = 3;

// The size is read from the driver once, when the object is made.
struct ImageRecord {
  VideoImage image;
  bool owned;
  int width, height;

  ImageRecord(VideoImage image, bool owned)
      : image(image),
        owned(owned),
        width(image ? Video().GetImageWidth(image) : 0),
        height(image ? Video().GetImageHeight(image) : 0) {}
  ~ImageRecord() {
    if (owned && image) Video().DestroyImage(image);
  }
  ImageRecord(const ImageRecord&) = delete;
  ImageRecord& operator=(const ImageRecord&) = delete;
};

}  // namespace

template <>
struct WrappedKind<ImageRecord> : HeapKind<ImageRecord> {
  static constexpr const char* kName = "Image";
  static constexpr JSClass kClass = WrappedClassOf<ImageRecord>("Image");
};

namespace {

// Without a setter, assignments leave the size as it is.
template <int ImageRecord::*size>
int GetSize(NativeCall&, const ImageRecord& record) {
  return record.*size;
}

const PropertySpec kImageProperties[] = {
    Property<GetSize<&ImageRecord::width>>("width"),
    Property<GetSize<&ImageRecord::height>>("height"),
};

// ---- Constructor --------------------------------------------------------------------------

// new Image(SYSTEM_ARROW), new Image(SYSTEM_UPARROW), new Image(SYSTEM_DOWNARROW): the
// engine's own images, which the object does not own.
bool ConstructSystemImage(NativeCall& call) {
  int identifier;
  if (!call.Int(0, identifier)) return false;
  IImageServices* images = call.run.images;
  VideoImage image = nullptr;
  switch (identifier) {
    case kSystemArrow: image = images->GetSystemArrow(); break;
    case kSystemUpArrow: image = images->GetSystemUpArrow(); break;
    case kSystemDownArrow: image = images->GetSystemDownArrow(); break;
    default: return call.FailF("Image constructor failed - unknown identifier: %d", identifier);
  }
  JSObject* object = CreateImageObject(call.cx, image, false);
  return object && call.ReturnObject(object);
}

// new Image(filename): an image file of the game's images folder, owned by the object.
bool ConstructLoadedImage(NativeCall& call) {
  std::string fileName;
  if (!call.String(0, fileName)) return false;
  if (!IsValidPath(fileName)) {
    return call.FailF("Image constructor failed - invalid filename: '%s'", fileName.c_str());
  }
  VideoImage image = call.run.images->LoadImage(fileName);
  if (!image) {
    return call.FailF("Image constructor failed to load image '%s'", fileName.c_str());
  }
  JSObject* object = CreateImageObject(call.cx, image, true);
  return object && call.ReturnObject(object);
}

bool ImageConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp);
  if (!call.Require(1)) return false;
  if (call.Count() == 1 && IsIntegerValue(call.args[0])) return ConstructSystemImage(call);
  if (call.Count() == 1 && call.args[0].isString()) return ConstructLoadedImage(call);
  return call.Fail("Image constructor failed - unknown signature");
}

// ---- Methods ------------------------------------------------------------------------------

// createSurface(): a new Surface with a copy of the image's pixels.
bool ImageCreateSurface(NativeCall& call, const ImageRecord& record) {
  std::unique_ptr<CSurface> surface = NewScriptSurface(call.cx);
  const RGBA* pixels = record.image ? Video().LockImage(record.image) : nullptr;
  const bool copied = pixels && surface->Create(record.width, record.height, pixels);
  if (pixels) Video().UnlockImage(record.image, 0);
  JSObject* object = copied ? CreateSurfaceObject(call.cx, std::move(surface)) : nullptr;
  if (!object) return call.FailAllocation("createSurface() failed!!");
  return call.ReturnObject(object);
}

// clone(): images are not copied; the result is null.
bool ImageClone(NativeCall& call, const ImageRecord&) { return call.ReturnObject(nullptr); }

const NativeSpec kImageMethods[] = {
    Method<ImageCreateSurface>("createSurface"),
    Method<ImageClone>("clone"),
};

}  // namespace

JSObject* CreateImageObject(JSContext* cx, VideoImage image, bool owned) {
  return CreateWrapped(cx, std::make_unique<ImageRecord>(image, owned));
}

VideoImage GetImageOf(const JS::Value& value) {
  const ImageRecord* record = WrappedKind<ImageRecord>::Unwrap(nullptr, value);
  return record ? record->image : nullptr;
}

bool ArgTraits<ImageArg>::Convert(NativeCall& call, unsigned index, ValueHolder<ImageArg>& held) {
  held.value.image = GetImageOf(call.args[index]);
  if (!held.value.image) ReportScriptError(call.cx, "Invalid image object");
  return call.CheckArgument(index, "Image");
}

bool RegisterImageClass(ScriptRegistry& registry) {
  return registry.WrappedClass<ImageRecord>(Native(nullptr, ImageConstructor, 1), kImageMethods,
                                            kImageProperties) != nullptr;
}

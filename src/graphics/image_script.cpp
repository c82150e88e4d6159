// The Image object: the constructor's forms, createSurface, clone, the read-only size and
// the unwrappers.
#include "graphics/image_script.h"

#include <memory>
#include <string>
#include <utility>

#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "graphics/graphics_registrations.h"
#include "graphics/image_services.h"
#include "graphics/surface.h"
#include "graphics/surface_script.h"
#include "graphics/video.h"
#include "script/binding.h"
#include "script/script_registry.h"
#include "script/run_context.h"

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

const JSClass kImageClass = {"Image", kWrappedClassFlags, &kWrappedClassOps<ImageRecord>};

template <int ImageRecord::*size>
bool GetSize(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (const ImageRecord* record = GetWrapped<ImageRecord>(args.thisv(), &kImageClass)) {
    args.rval().setInt32(record->*size);
  }
  return !IsStopRequested(cx);
}

// A getter without a setter: assignments leave the size as it is.
constexpr unsigned kSizeAttributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
const JSPropertySpec kImageProperties[] = {
    JS_PSG("width", GetSize<&ImageRecord::width>, kSizeAttributes),
    JS_PSG("height", GetSize<&ImageRecord::height>, kSizeAttributes),
    JS_PS_END,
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
    default:
      return call.FailF("Image constructor failed - unknown identifier: %d", identifier);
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
  NativeCall call(cx, argc, vp, "ImageConstructor");
  if (!call.Require(1)) return false;
  if (call.Count() == 1 && IsIntegerValue(call.args[0])) return ConstructSystemImage(call);
  if (call.Count() == 1 && call.args[0].isString()) return ConstructLoadedImage(call);
  return call.Fail("Image constructor failed - unknown signature");
}

// ---- Methods ------------------------------------------------------------------------------

// createSurface(): a new Surface with a copy of the image's pixels.
bool ImageCreateSurface(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsImageCreateSurface");
  ImageRecord* record = call.This<ImageRecord>(&kImageClass);
  if (!record) return false;
  auto surface = std::make_unique<CSurface>();
  const RGBA* pixels = record->image ? Video().LockImage(record->image) : nullptr;
  const bool copied = pixels && surface->Create(record->width, record->height, pixels);
  if (pixels) Video().UnlockImage(record->image, 0);
  JSObject* object = copied ? CreateSurfaceObject(cx, std::move(surface)) : nullptr;
  if (!object) return call.Fail("createSurface() failed!!");
  return call.ReturnObject(object);
}

// clone(): images are not copied; the result is null.
bool ImageClone(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsImageClone");
  if (!call.This<ImageRecord>(&kImageClass)) return false;
  return call.ReturnObject(nullptr);
}

const JSFunctionSpec kImageMethods[] = {
    JS_FN("createSurface", ImageCreateSurface, 0, 0),
    JS_FN("clone", ImageClone, 0, 0),
    JS_FS_END,
};

}  // namespace

JSObject* CreateImageObject(JSContext* cx, VideoImage image, bool owned) {
  JS::RootedObject object(cx, CreateWrapped(cx, &kImageClass, kImageMethods,
                                            std::make_unique<ImageRecord>(image, owned)));
  return (object && JS_DefineProperties(cx, object, kImageProperties)) ? object.get() : nullptr;
}

VideoImage GetImageOf(const JS::Value& value) {
  const ImageRecord* record = GetWrapped<ImageRecord>(value, &kImageClass);
  return record ? record->image : nullptr;
}

bool IsImageObject(const JS::Value& value) {
  return GetWrapped<ImageRecord>(value, &kImageClass) != nullptr;
}

VideoImage ArgImage(JSContext* cx, JS::HandleValue value) {
  if (!IsImageObject(value)) {
    ReportScriptError(cx, "Invalid image object");
    return nullptr;
  }
  return GetImageOf(value);
}

bool ImageArg(NativeCall& call, unsigned index, VideoImage& image) {
  return call.Arg(index, "Image", [&](JS::HandleValue value) { image = ArgImage(call.cx, value); });
}

bool RegisterImageClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return JS_InitClass(cx, global, nullptr, &kImageClass, ImageConstructor, 1, nullptr, nullptr,
                      nullptr, nullptr) != nullptr;
}

#include "graphics/color_script.h"

#include <algorithm>
#include <memory>

#include <js/PropertyAndElement.h>
#include <js/PropertySpec.h>

#include "graphics/graphics_registrations.h"
#include "script/binding.h"
#include "script/script_registry.h"

namespace {

const JSClass kColorClass = {"Color", kWrappedClassFlags, &kWrappedClassOps<RGBA>};

// Reading gives the channel; writing stores the low 8 bits of the integer given.
template <uint8_t RGBA::*channel>
bool GetChannel(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  if (const RGBA* color = GetWrapped<RGBA>(args.thisv(), &kColorClass)) {
    args.rval().setInt32(color->*channel);
  }
  return !IsStopRequested(cx);
}

template <uint8_t RGBA::*channel>
bool SetChannel(JSContext* cx, unsigned argc, JS::Value* vp) {
  JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
  const int value = ArgInt(cx, args.get(0));
  if (IsStopRequested(cx)) return false;
  if (RGBA* color = GetWrapped<RGBA>(args.thisv(), &kColorClass)) {
    color->*channel = uint8_t(value);
  }
  args.rval().setUndefined();
  return true;
}

constexpr unsigned kChannelAttributes = JSPROP_ENUMERATE | JSPROP_PERMANENT;
const JSPropertySpec kColorProperties[] = {
    JS_PSGS("red", GetChannel<&RGBA::red>, SetChannel<&RGBA::red>, kChannelAttributes),
    JS_PSGS("green", GetChannel<&RGBA::green>, SetChannel<&RGBA::green>, kChannelAttributes),
    JS_PSGS("blue", GetChannel<&RGBA::blue>, SetChannel<&RGBA::blue>, kChannelAttributes),
    JS_PSGS("alpha", GetChannel<&RGBA::alpha>, SetChannel<&RGBA::alpha>, kChannelAttributes),
    JS_PS_END,
};

int ClampChannel(int value) { return std::clamp(value, 0, 255); }

// new Color(red, green, blue[, alpha = 255]), each clamped to 0 ... 255.
bool ColorConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "ColorConstructor");
  int red, green, blue, alpha = 255;
  if (!call.Require(3) || !call.Int(0, red) || !call.Int(1, green) || !call.Int(2, blue) ||
      (call.Has(3) && !call.Int(3, alpha))) {
    return false;
  }
  JSObject* color = CreateColorObject(cx, MakeRGBA(ClampChannel(red), ClampChannel(green),
                                                   ClampChannel(blue), ClampChannel(alpha)));
  return color && call.ReturnObject(color);
}

}  // namespace

bool IsColorObject(const JS::Value& value) {
  return GetWrapped<RGBA>(value, &kColorClass) != nullptr;
}

RGBA ArgColor(JSContext* cx, JS::HandleValue value) {
  if (const RGBA* color = GetWrapped<RGBA>(value, &kColorClass)) return *color;
  ReportScriptError(cx, "Invalid color object");
  return RGBA{0, 0, 0, 0};
}

bool ColorArg(NativeCall& call, unsigned index, RGBA& color) {
  return call.Arg(index, "Color", [&](JS::HandleValue value) { color = ArgColor(call.cx, value); });
}

JSObject* CreateColorObject(JSContext* cx, RGBA color) {
  JS::RootedObject object(
      cx, CreateWrapped(cx, &kColorClass, nullptr, std::make_unique<RGBA>(color)));
  if (!object || !JS_DefineProperties(cx, object, kColorProperties)) return nullptr;
  return object;
}

bool RegisterColorClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return JS_InitClass(cx, global, nullptr, &kColorClass, ColorConstructor, 3, nullptr, nullptr,
                      nullptr, nullptr) != nullptr;
}

#include "graphics/color_script.h"

#include <algorithm>
#include <optional>

#include <js/Object.h>

#include "graphics/graphics_registrations.h"
#include "script/binder.h"
#include "script/script_registry.h"

namespace {

// A Color object's colour lives in its one reserved slot, packed into 32 bits with red in
// the low byte. With no record on the heap and no finalizer, Colors are as cheap to make
// and to drop as plain script objects.
constexpr uint32_t kColorSlot = 0;

class ColorObject {
public:
  explicit ColorObject(JSObject* object) : object(object) {}

  RGBA Get() const {
    uint32_t bits = uint32_t(JS::GetReservedSlot(object, kColorSlot).toInt32());
    return MakeRGBA(bits & 0xff, (bits >> 8) & 0xff, (bits >> 16) & 0xff, bits >> 24);
  }
  void Set(RGBA color) const {
    uint32_t bits = uint32_t(color.red) | uint32_t(color.green) << 8 |
                    uint32_t(color.blue) << 16 | uint32_t(color.alpha) << 24;
    JS::SetReservedSlot(object, kColorSlot, JS::Int32Value(int32_t(bits)));
  }

private:
  JSObject* object;
};

}  // namespace

template <>
struct WrappedKind<ColorObject> {
  static constexpr const char* kName = "Color";
  static constexpr JSClass kClass = {
      "Color", JSCLASS_HAS_RESERVED_SLOTS(1), nullptr, nullptr, nullptr, nullptr};
  // The kind's model object holds no colour and is no Color.
  static std::optional<ColorObject> Unwrap(JSContext*, const JS::Value& value) {
    if (!value.isObject() || JS::GetClass(&value.toObject()) != &kClass ||
        !JS::GetReservedSlot(&value.toObject(), kColorSlot).isInt32()) {
      return std::nullopt;
    }
    return ColorObject(&value.toObject());
  }
};

namespace {

// Reading gives the channel; writing stores the low 8 bits of the integer given.
template <uint8_t RGBA::*channel>
int GetChannel(NativeCall&, const ColorObject& color) {
  return color.Get().*channel;
}

template <uint8_t RGBA::*channel>
bool SetChannel(NativeCall&, const ColorObject& color, int value) {
  RGBA changed = color.Get();
  changed.*channel = uint8_t(value);
  color.Set(changed);
  return true;
}

const PropertySpec kColorProperties[] = {
    Property<GetChannel<&RGBA::red>, SetChannel<&RGBA::red>>("red"),
    Property<GetChannel<&RGBA::green>, SetChannel<&RGBA::green>>("green"),
    Property<GetChannel<&RGBA::blue>, SetChannel<&RGBA::blue>>("blue"),
    Property<GetChannel<&RGBA::alpha>, SetChannel<&RGBA::alpha>>("alpha"),
};

int ClampChannel(int value) { return std::clamp(value, 0, 255); }

// new Color(red, green, blue[, alpha = 255]), each clamped to 0 ... 255.
bool ColorConstructor(NativeCall& call, int red, int green, int blue, std::optional<int> alpha) {
  JSObject* color =
      CreateColorObject(call.cx, MakeRGBA(ClampChannel(red), ClampChannel(green),
                                          ClampChannel(blue), ClampChannel(alpha.value_or(255))));
  return color && call.ReturnObject(color);
}

}  // namespace

bool IsColorObject(const JS::Value& value) {
  return WrappedKind<ColorObject>::Unwrap(nullptr, value).has_value();
}

RGBA ArgColor(JSContext* cx, JS::HandleValue value) {
  if (std::optional<ColorObject> color = WrappedKind<ColorObject>::Unwrap(cx, value)) {
    return color->Get();
  }
  ReportScriptError(cx, "Invalid color object");
  return RGBA{0, 0, 0, 0};
}

bool ColorArg(NativeCall& call, unsigned index, RGBA& color) {
  return call.Arg(index, "Color", [&](JS::HandleValue value) { color = ArgColor(call.cx, value); });
}

JSObject* CreateColorObject(JSContext* cx, RGBA color) {
  JSObject* object = NewKindObject(cx, kKindNumber<ColorObject>);
  if (object) ColorObject(object).Set(color);
  return object;
}

bool RegisterColorClass(ScriptRegistry& registry) {
  return registry.WrappedClass<ColorObject>(Constructor<ColorConstructor>(), {},
                                            kColorProperties);
}

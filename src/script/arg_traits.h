#pragma once
// How the typed binder (script/binder.h) converts one argument by the type of the native's
// parameter. A specialisation of ArgTraits<T> (T without const and reference) gives:
//
//   Holder                          what a conversion keeps until the call; made from the call
//   Convert(call, index, holder)    converts argument `index`; false after the reports (the
//                                   conversion's message, then the argument message)
//   Take(call, index, holder)       after every conversion: takes a wrapped record again, as a
//                                   conversion may have run script; false after a report
//   Pass(holder)                    the value handed to the native
//
// Types with a plain conversion derive from ConvertedArg and give From(cx, value), which
// reports on failure, and the argument message's type word; property setters convert their
// value with From alone. Types converted into a value by a rule of their own derive from
// ValueArg and give Convert. Types of higher layers have their traits beside their bindings
// (RGBA in graphics/color_script.h ...).
#include <jsapi.h>

#include <optional>
#include <string>
#include <type_traits>

#include "script/binding.h"
#include "script/wrapped_kind.h"

template <typename T, typename = void>
struct ArgTraits;

// An array argument (ArgArray): the array, rooted for the call.
struct ArrayArg {
  JS::HandleObject object;
};

template <typename T>
struct ValueHolder {
  explicit ValueHolder(NativeCall&) {}
  T value{};
};

// A type converted into a value of its own; the specialisation gives Convert.
template <typename T>
struct ValueArg {
  using Holder = ValueHolder<T>;
  static bool Take(NativeCall&, unsigned, Holder&) { return true; }
  static const T& Pass(const Holder& held) { return held.value; }
};

template <typename T, typename Traits>
struct ConvertedArg : ValueArg<T> {
  static bool Convert(NativeCall& call, unsigned index, ValueHolder<T>& held) {
    held.value = Traits::From(call.cx, call.args[index]);
    return call.CheckArgument(index, Traits::kTypeWord);
  }
};

template <>
struct ArgTraits<int> : ConvertedArg<int, ArgTraits<int>> {
  static constexpr const char* kTypeWord = "integer";
  static int From(JSContext* cx, JS::HandleValue value) {
    return value.isInt32() ? value.toInt32() : ArgInt(cx, value);
  }
};

template <>
struct ArgTraits<double> : ConvertedArg<double, ArgTraits<double>> {
  static constexpr const char* kTypeWord = "double";
  static double From(JSContext* cx, JS::HandleValue value) { return ArgDouble(cx, value); }
};

template <>
struct ArgTraits<bool> : ConvertedArg<bool, ArgTraits<bool>> {
  static constexpr const char* kTypeWord = "boolean";
  static bool From(JSContext* cx, JS::HandleValue value) { return ArgBool(cx, value); }
};

template <>
struct ArgTraits<std::string> : ConvertedArg<std::string, ArgTraits<std::string>> {
  static constexpr const char* kTypeWord = "string";
  static std::string From(JSContext* cx, JS::HandleValue value) { return ArgString(cx, value); }
};

// Any value, unconverted.
template <>
struct ArgTraits<JS::HandleValue> {
  struct Holder {
    explicit Holder(NativeCall&) {}
    const JS::Value* location = nullptr;
  };
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    held.location = call.args[index].address();
    return true;
  }
  static bool Take(NativeCall&, unsigned, Holder&) { return true; }
  static JS::HandleValue Pass(const Holder& held) {
    return JS::HandleValue::fromMarkedLocation(held.location);
  }
};

// An object (ArgObject); null passes as a null object.
template <>
struct ArgTraits<JS::HandleObject> {
  struct Holder {
    explicit Holder(NativeCall& call) : object(call.cx) {}
    JS::Rooted<JSObject*> object;
  };
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    held.object = ArgObject(call.cx, call.args[index]);
    return call.CheckArgument(index, "Object");
  }
  static bool Take(NativeCall&, unsigned, Holder&) { return true; }
  static JS::HandleObject Pass(const Holder& held) { return held.object; }
};

template <>
struct ArgTraits<ArrayArg> {
  using Holder = ArgTraits<JS::HandleObject>::Holder;
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    held.object = ArgArray(call.cx, call.args[index]);
    return call.CheckArgument(index, "Array");
  }
  static bool Take(NativeCall&, unsigned, Holder&) { return true; }
  static ArrayArg Pass(const Holder& held) { return ArrayArg{held.object}; }
};

// An optional trailing argument: absent when the call passes fewer arguments (an undefined
// that is passed is converted like any value).
template <typename T>
struct ArgTraits<std::optional<T>> {
  using Inner = ArgTraits<T>;
  struct Holder {
    explicit Holder(NativeCall& call) : inner(call) {}
    bool present = false;
    typename Inner::Holder inner;
  };
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    held.present = call.Has(index);
    return !held.present || Inner::Convert(call, index, held.inner);
  }
  static bool Take(NativeCall& call, unsigned index, Holder& held) {
    return !held.present || Inner::Take(call, index, held.inner);
  }
  static std::optional<T> Pass(const Holder& held) {
    if (!held.present) return std::nullopt;
    return std::optional<T>(Inner::Pass(held.inner));
  }
};

template <typename T>
struct IsOptionalArg : std::false_type {};
template <typename T>
struct IsOptionalArg<std::optional<T>> : std::true_type {};

// A wrapped record (a Surface, a ByteArray ...): checked by the conversions, taken after all
// of them. The kind's ReportInvalid gives the message for a value of another kind; the type
// word is the kind's name.
template <typename Record>
struct ArgTraits<Record, std::enable_if_t<IsWrappedRecord<Record>::value>> {
  using Kind = WrappedKind<Record>;
  struct Holder {
    explicit Holder(NativeCall&) {}
    decltype(Kind::Unwrap(nullptr, JS::UndefinedValue())) record{};
  };
  static bool Convert(NativeCall& call, unsigned index, Holder&) {
    if (!Kind::Unwrap(call.cx, call.args[index])) Kind::ReportInvalid(call.cx, call.args[index]);
    return call.CheckArgument(index, Kind::kName);
  }
  static bool Take(NativeCall& call, unsigned index, Holder& held) {
    held.record = Kind::Unwrap(call.cx, call.args[index]);
    return held.record || Convert(call, index, held);
  }
  static Record& Pass(const Holder& held) { return *held.record; }
};

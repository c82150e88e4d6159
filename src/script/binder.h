#pragma once
// The typed binder: a native is a plain function with typed parameters, listed once in its
// file's table; a template checks and converts its arguments and calls it.
//
//   // File.getKey(index)
//   bool FileGetKey(NativeCall& call, FileRecord& file, int index);
//   // Vardel.getFileList([folder])
//   bool VardelGetFileList(NativeCall& call, std::optional<std::string> folder);
//
//   const NativeSpec kFileMethods[] = {Method<FileGetKey>("getKey"), ...};
//
// The first parameter is the call; a method's second is the record of `this`, whose kind is
// found from its type (script/wrapped_kind.h); the others are converted by their types
// (script/arg_traits.h). The required count is the number of parameters before the first
// std::optional one; it is the declared count too unless the table says otherwise.
//
// A call runs, in this order: the check of `this` (a method: "%s called on invalid object",
// or the kind's message when its record is closed), the count check ("%s called with less
// than %s parameters"), every conversion in order (each failure reported, then "%s -
// Argument %d, invalid %s...\n\"%s\""), the record of `this` and the records passed as
// arguments taken again and checked (a conversion may have run script that closed them),
// then the native, which gives the result (call.Return...(), call.Done()). A record that holds
// native memory and that the native may change (a `Record&` parameter) has its size reported
// again afterwards (script/native_memory.h).
//
// Property accessors: a getter `T Get(NativeCall&[, Record&])` and a setter
// `bool Set(NativeCall&[, Record&], T value)`. They leave gcAllowed as it is, convert the
// assigned value without the argument message, do nothing on an object of another kind and
// succeed unless stopRequested is set.
#include <jsapi.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "script/arg_traits.h"
#include "script/binding.h"
#include "script/wrapped_kind.h"

// One function of a table: the script name, the native, the declared argument count, and the
// internal name when it does not follow the rule (script/script_registry.h).
struct NativeSpec {
  const char* name;
  JSNative native;
  unsigned declaredCount;
  const char* internalName = nullptr;

  constexpr NativeSpec Declared(unsigned count) const {
    NativeSpec spec = *this;
    spec.declaredCount = count;
    return spec;
  }
  constexpr NativeSpec Named(const char* internal) const {
    NativeSpec spec = *this;
    spec.internalName = internal;
    return spec;
  }
};

// One accessor property of a table.
struct PropertySpec {
  const char* name;
  JSNative getter;
  JSNative setter;  // null: assignments change nothing
  unsigned attributes;
};

// A table, given as an array or empty.
template <typename Spec>
class SpecList {
public:
  constexpr SpecList() = default;
  template <size_t N>
  constexpr SpecList(const Spec (&specs)[N]) : first(specs), count(N) {}
  const Spec* begin() const { return first; }
  const Spec* end() const { return first + count; }
  size_t size() const { return count; }

private:
  const Spec* first = nullptr;
  size_t count = 0;
};

namespace binder {

template <typename T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;
template <typename T>
using Traits = ArgTraits<Bare<T>>;

template <typename T>
NativeCall& CallFor(NativeCall& call) {
  return call;
}

// Whether a parameter of type T lets the native change a record that holds native memory,
// whose size is then reported again.
template <typename T>
constexpr bool kChangesHeldMemory =
    IsWrappedRecord<Bare<T>>::value && std::is_lvalue_reference_v<T> &&
    !std::is_const_v<std::remove_reference_t<T>> && HoldsNativeMemory<WrappedKind<Bare<T>>>::value;

template <typename T>
void UpdateIfChanged(NativeCall& call, const JS::Value& value) {
  if constexpr (kChangesHeldMemory<T>) UpdateHeldMemory<Bare<T>>(call.cx, value);
}
// The same for argument `index` (a record is never optional, so it is there).
template <typename T>
void UpdateArgumentIfChanged(NativeCall& call, unsigned index) {
  if constexpr (kChangesHeldMemory<T>) UpdateHeldMemory<Bare<T>>(call.cx, call.args[index]);
}

// The conversions of the parameters A...
template <typename... A>
struct Parameters {
  static constexpr unsigned RequiredCount() {
    constexpr bool optional[] = {IsOptionalArg<Bare<A>>::value..., false};
    unsigned count = 0;
    while (count < sizeof...(A) && !optional[count]) ++count;
    return count;
  }
  static constexpr bool OptionalOnlyAtTheEnd() {
    constexpr bool optional[] = {IsOptionalArg<Bare<A>>::value..., false};
    for (unsigned i = RequiredCount(); i < sizeof...(A); ++i) {
      if (!optional[i]) return false;
    }
    return true;
  }
  static_assert(OptionalOnlyAtTheEnd(), "optional parameters come last");
  static constexpr unsigned kRequired = RequiredCount();

  using Held = std::tuple<typename Traits<A>::Holder...>;

  template <size_t... I>
  static bool ConvertAll(NativeCall& call, Held& held, std::index_sequence<I...>) {
    return (Traits<A>::Convert(call, unsigned(I), std::get<I>(held)) && ...);
  }
  template <size_t... I>
  static bool TakeAll(NativeCall& call, Held& held, std::index_sequence<I...>) {
    return (Traits<A>::Take(call, unsigned(I), std::get<I>(held)) && ...);
  }
  // Converts every argument, takes the records, then calls `native` with the call and the
  // arguments.
  template <typename Native>
  static bool Call(NativeCall& call, Native native) {
    constexpr auto indexes = std::index_sequence_for<A...>();
    Held held(CallFor<A>(call)...);
    if (!ConvertAll(call, held, indexes) || !TakeAll(call, held, indexes)) return false;
    const bool result = Invoke(call, native, held, indexes);
    UpdateChangedRecords(call, indexes);
    return result;
  }
  template <size_t... I>
  static void UpdateChangedRecords(NativeCall& call, std::index_sequence<I...>) {
    (UpdateArgumentIfChanged<A>(call, unsigned(I)), ...);
  }
  template <typename Native, size_t... I>
  static bool Invoke(NativeCall& call, Native native, Held& held, std::index_sequence<I...>) {
    return native(call, Traits<A>::Pass(std::get<I>(held))...);
  }
};

// Global functions, static-object functions and constructors: bool F(NativeCall&, A...).
template <auto F>
struct FunctionBinding;
template <typename... A, bool (*F)(NativeCall&, A...)>
struct FunctionBinding<F> {
  using Arguments = Parameters<A...>;
  static bool Native(JSContext* cx, unsigned argc, JS::Value* vp) {
    NativeCall call(cx, argc, vp);
    return call.Require(Arguments::kRequired) && Arguments::Call(call, F);
  }
};

// The kind's own LiveCheck; kinds that cannot be closed have none.
template <typename Kind, typename = void>
struct KindLiveness {
  static constexpr LiveCheck kDefault = LiveCheck::kNever;
};
template <typename Kind>
struct KindLiveness<Kind, std::void_t<decltype(Kind::kLiveCheck)>> {
  static constexpr LiveCheck kDefault = Kind::kLiveCheck;
};

// Methods: bool F(NativeCall&, Record&, A...).
template <auto F, LiveCheck Check>
struct MethodBinding;
template <typename Self, typename... A, bool (*F)(NativeCall&, Self, A...), LiveCheck Check>
struct MethodBinding<F, Check> {
  using Record = Bare<Self>;
  using Kind = WrappedKind<Record>;
  using Arguments = Parameters<A...>;
  static constexpr LiveCheck kCheck =
      Check == LiveCheck::kKindDefault ? KindLiveness<Kind>::kDefault : Check;

  // The record of `this`, null after the report; `live` asks for one that is not closed.
  static auto TakeThis(NativeCall& call, bool live) {
    auto record = Kind::Unwrap(call.cx, call.args.thisv());
    if (!record) {
      call.FailInvalidThis();
    } else if constexpr (kCheck != LiveCheck::kNever) {
      if (live && !Kind::IsLive(*record)) {
        call.Fail(Kind::kClosedMessage);
        record = {};
      }
    }
    return record;
  }
  static bool Native(JSContext* cx, unsigned argc, JS::Value* vp) {
    NativeCall call(cx, argc, vp);
    if (!TakeThis(call, kCheck == LiveCheck::kWithThis)) return false;
    if (!call.Require(Arguments::kRequired)) return false;
    if (kCheck == LiveCheck::kAfterCount && !TakeThis(call, true)) return false;
    // The record of `this` is taken again once the arguments are converted.
    return Arguments::Call(call, [](NativeCall& c, auto&&... args) {
      auto record = TakeThis(c, kCheck != LiveCheck::kNever);
      if (!record) return false;
      const bool result = F(c, *record, std::forward<decltype(args)>(args)...);
      UpdateIfChanged<Self>(c, c.args.thisv());
      return result;
    });
  }
};

// Results of getters.
inline bool SetResult(NativeCall& call, int value) { return call.ReturnInt(value); }
inline bool SetResult(NativeCall& call, double value) { return call.ReturnNumber(value); }
inline bool SetResult(NativeCall& call, bool value) { return call.ReturnBool(value); }
inline bool SetResult(NativeCall& call, const std::string& value) {
  return call.ReturnString(value);
}
inline bool SetResult(NativeCall& call, JSObject* value) { return call.ReturnObject(value); }

template <auto G>
struct GetterBinding;
template <typename T, T (*G)(NativeCall&)>
struct GetterBinding<G> {
  static bool Native(JSContext* cx, unsigned argc, JS::Value* vp) {
    NativeCall call(NativeCall::Accessor(), cx, argc, vp);
    return SetResult(call, G(call));
  }
};
template <typename T, typename Self, T (*G)(NativeCall&, Self)>
struct GetterBinding<G> {
  static bool Native(JSContext* cx, unsigned argc, JS::Value* vp) {
    NativeCall call(NativeCall::Accessor(), cx, argc, vp);
    auto record = WrappedKind<Bare<Self>>::Unwrap(cx, call.args.thisv());
    return record ? SetResult(call, G(call, *record)) : call.Done();
  }
};

template <auto S>
struct SetterBinding;
template <typename T, bool (*S)(NativeCall&, T)>
struct SetterBinding<S> {
  static bool Native(JSContext* cx, unsigned argc, JS::Value* vp) {
    NativeCall call(NativeCall::Accessor(), cx, argc, vp);
    auto value = Traits<T>::From(cx, call.args.get(0));
    return !call.StopRequested() && S(call, value) && call.Done();
  }
};
template <typename Self, typename T, bool (*S)(NativeCall&, Self, T)>
struct SetterBinding<S> {
  static bool Native(JSContext* cx, unsigned argc, JS::Value* vp) {
    NativeCall call(NativeCall::Accessor(), cx, argc, vp);
    auto value = Traits<T>::From(cx, call.args.get(0));
    if (call.StopRequested()) return false;
    auto record = WrappedKind<Bare<Self>>::Unwrap(cx, call.args.thisv());
    if (!record) return true;
    const bool result = S(call, *record, value);
    UpdateIfChanged<Self>(call, call.args.thisv());
    return result && call.Done();
  }
};

}  // namespace binder

// A global or static-object function.
template <auto F>
constexpr NativeSpec Function(const char* name) {
  using Binding = binder::FunctionBinding<F>;
  return NativeSpec{name, Binding::Native, Binding::Arguments::kRequired};
}

// A constructor with one form of arguments; its internal name is the kind + "Constructor".
template <auto F>
constexpr NativeSpec Constructor() {
  return Function<F>(nullptr);
}

// A method of a wrapped kind; `Check` overrides when the kind's liveness is first checked.
template <auto F, LiveCheck Check = LiveCheck::kKindDefault>
constexpr NativeSpec Method(const char* name) {
  using Binding = binder::MethodBinding<F, Check>;
  return NativeSpec{name, Binding::Native, Binding::Arguments::kRequired};
}

// A native written on NativeCall itself, for the few that accept several forms of arguments.
constexpr NativeSpec Native(const char* name, JSNative native, unsigned declaredCount) {
  return NativeSpec{name, native, declaredCount};
}

// An accessor property; without a setter, assignments change nothing.
constexpr unsigned kEnumerablePermanent = JSPROP_ENUMERATE | JSPROP_PERMANENT;
template <auto Getter, auto Setter = nullptr>
constexpr PropertySpec Property(const char* name, unsigned attributes = kEnumerablePermanent) {
  JSNative setter = nullptr;
  if constexpr (!std::is_null_pointer_v<decltype(Setter)>) {
    setter = binder::SetterBinding<Setter>::Native;
  }
  return PropertySpec{name, binder::GetterBinding<Getter>::Native, setter, attributes};
}

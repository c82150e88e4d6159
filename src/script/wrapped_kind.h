#pragma once
// Wrapped kinds: what the binder knows of each kind of wrapped object, found from the type of
// its record. A binding file specialises WrappedKind for its record type:
//
//   template <> struct WrappedKind<FileRecord> : HeapKind<FileRecord> {
//     static constexpr const char* kName = "File";      // class name, and the kind in names
//     static constexpr JSClass kClass = WrappedClassOf<FileRecord>("File");
//     // Kinds that can be closed: a method's record must be live ...
//     static bool IsLive(const FileRecord& record) { return record.file != nullptr; }
//     static constexpr const char* kClosedMessage = "file is closed!";
//     static constexpr LiveCheck kLiveCheck = LiveCheck::kWithThis;  // ... checked from here on
//     // Kinds taken as arguments: the message for a value of another kind.
//     static void ReportInvalid(JSContext* cx, JS::HandleValue value);
//   };
//
// Unwrap(cx, value) gives the record of a value of the kind (a pointer, or anything that
// tests and dereferences like one), else null; it reports nothing and runs no script.
//
// Kinds whose records hold native memory (script/native_memory.h) also give
//     static size_t BytesHeld(const Record& record);
// and, when the object that holds the record is not the one scripts see,
//     static JSObject* HolderOf(JSObject* object);  // the holder, or null
// The bytes count against the run's memory limit when the object is made (CreateWrapped
// refuses a record they do not fit) and are reported again after every method and setter
// that takes the record as `Record&`; the finalizer releases them. A native that grows a
// record asks ReserveNativeMemory before it allocates.
#include <jsapi.h>
#include <js/Object.h>

#include <cstddef>
#include <memory>
#include <type_traits>

#include "script/binding.h"
#include "script/native_memory.h"

template <typename Record>
struct WrappedKind;

// Whether T is the record type of a wrapped kind.
template <typename T, typename = void>
struct IsWrappedRecord : std::false_type {};
template <typename T>
struct IsWrappedRecord<T, std::void_t<decltype(WrappedKind<T>::kName)>> : std::true_type {};

// When a method of a kind that can be closed first checks that its record is live. It is
// checked again after the conversions in every case but kNever, since a conversion can run
// script that closes it.
enum class LiveCheck {
  kWithThis,        // with the check of `this`, before the argument count
  kAfterCount,      // after the argument count, before the conversions
  kAfterArguments,  // only after the conversions
  kNever,           // closed records are accepted (close itself)
  kKindDefault,     // what the kind's kLiveCheck says
};

// The class of a kind whose record is a heap T held in the object's reserved slot and deleted
// by the finalizer.
template <typename T>
constexpr JSClass WrappedClassOf(const char* name) {
  return JSClass{name, kWrappedClassFlags, &kWrappedClassOps<T>, nullptr, nullptr, nullptr};
}

// Unwrap for a kind whose record is a heap Record in the object's reserved slot.
template <typename Record>
struct HeapKind {
  static Record* Unwrap(JSContext*, const JS::Value& value) {
    return GetWrapped<Record>(value, &WrappedKind<Record>::kClass);
  }
};

// Each kind's number in its run's table of kinds (script/script_registry.h), given once per
// process.
int NewKindNumber();
template <typename Record>
inline const int kKindNumber = NewKindNumber();

// A new object of a registered kind with the kind's methods and properties (the run's shared
// function objects, defined in table order, so every object of the kind has one shape) and
// no record yet; null on failure.
JSObject* NewKindObject(JSContext* cx, int kindNumber);

// Whether records of Kind hold native memory that counts.
template <typename Kind, typename = void>
struct HoldsNativeMemory : std::false_type {};
template <typename Kind>
struct HoldsNativeMemory<Kind, std::void_t<decltype(&Kind::BytesHeld)>> : std::true_type {};

// The object that holds the record of `object`, a value of Kind.
template <typename Kind, typename = void>
struct RecordHolder {
  static JSObject* Of(JSObject* object) { return object; }
};
template <typename Kind>
struct RecordHolder<Kind, std::void_t<decltype(&Kind::HolderOf)>> {
  static JSObject* Of(JSObject* object) { return Kind::HolderOf(object); }
};

// The native memory that `record` holds, 0 for kinds that count none.
template <typename Record>
size_t BytesHeldBy(const Record& record) {
  if constexpr (HoldsNativeMemory<WrappedKind<Record>>::value) {
    return WrappedKind<Record>::BytesHeld(record);
  } else {
    return 0;
  }
}

// After a native has changed the record of `value` (an object of Record's kind): reports the
// memory it holds now. Nothing for kinds that count none.
template <typename Record>
void UpdateHeldMemory(JSContext* cx, const JS::Value& value) {
  using Kind = WrappedKind<Record>;
  if constexpr (HoldsNativeMemory<Kind>::value) {
    auto record = Kind::Unwrap(cx, value);
    JSObject* holder = record ? RecordHolder<Kind>::Of(&value.toObject()) : nullptr;
    if (holder) ReportNativeMemory(holder, Kind::BytesHeld(*record));
  }
}

// A new object of Record's kind that owns `record`. Null on failure, the record then deleted;
// a record whose memory the run's limit refuses gets the "out of memory" report.
template <typename Record>
JSObject* CreateWrapped(JSContext* cx, std::unique_ptr<Record> record) {
  const size_t bytes = BytesHeldBy(*record);
  if (bytes > 0 && !ReserveNativeMemory(cx, bytes)) return nullptr;
  JSObject* object = NewKindObject(cx, kKindNumber<Record>);
  if (!object) return nullptr;
  JS::SetReservedSlot(object, kWrappedRecordSlot, JS::PrivateValue(record.release()));
  if (bytes > 0) ReportNativeMemory(object, bytes);
  return object;
}

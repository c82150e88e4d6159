#pragma once
// Indexed objects: script objects whose integer-indexed properties are computed by native
// code (ByteArray elements, Input.keyboard.keys, Input.players, Joystick.axes ...).
//
// SpiderMonkey 102 has no class hook that sees every property read and write, and its C++
// proxy handlers cannot be subclassed by code built with RTTI (the library is built
// without it). So an indexed object is a standard Proxy over a hidden native target whose
// traps are native functions: integer keys go to the kind's element hooks, every other key
// is forwarded to the target, which behaves as a plain object. Integer keys are the
// canonical decimal numbers of the 32-bit range ("7", "-1"), as the class hooks of
// SpiderMonkey 1.x received them.
#include <jsapi.h>

#include <cstdint>

struct IndexedKind {
  // Reads element `index`; false after a report.
  bool (*get)(JSContext* cx, JS::HandleObject target, int index, JS::MutableHandleValue value);
  // Stores element `index`; false after a report. Null makes the elements read-only:
  // assignments to them change nothing.
  bool (*set)(JSContext* cx, JS::HandleObject target, int index, JS::HandleValue value);
  // Array-like kinds: elements 0 .. count - 1 are own, enumerable properties, and deleting
  // one calls `remove`. Null for kinds whose elements are computed values only; for them,
  // existence tests, key lists and deletion see the plain target.
  uint32_t (*count)(JSObject* target);
  void (*remove)(JSObject* target, int index);
};

// The indexed object over `target`; its prototype is the target's. Null on failure.
JSObject* NewIndexedObject(JSContext* cx, JS::HandleObject target, const IndexedKind& kind);
// The indexed object over a new plain target that carries `data`, for kinds whose state
// lives elsewhere (the input layer); the hooks read it back with GetIndexedData.
JSObject* NewIndexedObject(JSContext* cx, const IndexedKind& kind,
                           JS::HandleValue data = JS::UndefinedHandleValue);
JS::Value GetIndexedData(JSObject* target);
// NewIndexedObject(cx, kind, data) as a read-only, permanent property `name` of `parent`;
// null on failure.
JSObject* DefineIndexedObject(JSContext* cx, JS::HandleObject parent, const char* name,
                              const IndexedKind& kind,
                              JS::HandleValue data = JS::UndefinedHandleValue);

// The target of an indexed object, or null when `object` is not one. Targets never reach
// scripts, so a target of a native class identifies the object's kind.
JSObject* GetIndexedTarget(JSObject* object);

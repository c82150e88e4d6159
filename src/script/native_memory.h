#pragma once
// Native memory that wrapped objects hold (the bytes of byte arrays, the pixels of surfaces).
// It is reported to the collector (SpiderMonkey's associated memory), so that discarded large
// objects are collected soon, and it counts against the run's memory limit together with the
// interpreter's own heap. Kinds take part through BytesHeld (script/wrapped_kind.h); natives
// that are about to allocate ask first with ReserveNativeMemory.
#include <jsapi.h>

#include <cstddef>

// The count of one run's native memory and its limit; the script engine owns one and attaches
// it to its realm, where the finalizers find it.
class NativeMemoryBudget {
public:
  explicit NativeMemoryBudget(size_t limit) : limit(limit) {}

  // Makes this the budget that the objects of `global`'s realm report to, and follows the
  // collections of `cx`.
  void Attach(JSContext* cx, JSObject* global);

  // What the objects of the run have reported and not released.
  size_t Held() const { return held; }
  // Whether `bytes` more fit beside what is held and the interpreter's heap.
  bool Allows(JSContext* cx, size_t bytes) const;
  // Whether `bytes` more would grow what is held to more than twice what the last collection
  // left (and more than a floor). The collector counts native memory too, but lets it grow to
  // about three times what survived before it collects; with large discarded objects that is
  // a multiple of what the game really holds.
  bool WouldOutgrowLastCollection(size_t bytes) const;
  void Add(size_t bytes) { held += bytes; }
  void Remove(size_t bytes) { held -= bytes < held ? bytes : held; }

private:
  static void OnFinalize(JS::GCContext* gcx, JSFinalizeStatus status, void* budget);

  const size_t limit;
  size_t held = 0;
  size_t heldAfterCollection = 0;
};

// Asks the run of `cx` for `bytes` more native memory before they are allocated. Over the
// limit it collects garbage once (the finalizers release what discarded objects held) and
// asks again; a refusal reports "out of memory" (ReportNativeOutOfMemory) and gives false.
// It also collects first when the bytes would outgrow what the last collection left.
bool ReserveNativeMemory(JSContext* cx, size_t bytes);
// Whether the run's memory limit leaves room for `bytes` more of anything, the interpreter's
// heap included, collecting once when it does not; a refusal reports "out of memory" and
// gives false. For work that would take that much of the heap before it could fail.
bool MemoryAllows(JSContext* cx, size_t bytes);
// Reports "out of memory", the interpreter's own text, with the file and line of the calling
// script; for native memory that the limit refuses or that cannot be had.
void ReportNativeOutOfMemory(JSContext* cx);

// Makes `bytes` what `object` (the object that holds a record in its reserved slot) is known
// to hold: the collector and the run's count learn the difference.
void ReportNativeMemory(JSObject* object, size_t bytes);
// Releases what `object` reported; its finalizer calls it.
void ReleaseNativeMemory(JSObject* object);

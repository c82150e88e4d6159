/*
 * Keeps the native memory held by script objects, together with the interpreter's heap, within the
 * limit of a run. Code about to allocate asks ReserveNativeMemory or MemoryAllows, which may
 * collect garbage first; ReportNativeMemory then records an object's size and ReleaseNativeMemory
 * takes it back. The budget is found through the realm, and each object's reported size sits in
 * its own reserved slot, so later changes are booked as differences.
 */
#include "script/native_memory.h"

#include <algorithm>

#include <js/GCAPI.h>
#include <js/MemoryFunctions.h>
#include <js/Realm.h>
#include <jsfriendapi.h>

#include "script/binding.h"

namespace {

// Adding and removing must name the same use for the interpreter's accounts to balance.
constexpr JS::MemoryUse kNativeMemoryUse = JS::MemoryUse::Embedding1;
// Below this much native memory no collection is started for it.
constexpr size_t kCollectionFloor = size_t(64) << 20;

NativeMemoryBudget* BudgetOf(JS::Realm* realm) {
  return realm ? static_cast<NativeMemoryBudget*>(JS::GetRealmPrivate(realm)) : nullptr;
}

// The realm of a finalized object is still there while its finalizer runs.
NativeMemoryBudget* BudgetOf(JSObject* object) {
  return BudgetOf(js::GetNonCCWObjectRealm(object));
}

void CollectGarbage(JSContext* cx, JS::GCOptions options) {
  JS::PrepareForFullGC(cx);
  JS::NonIncrementalGC(cx, options, JS::GCReason::API);
}

size_t ReportedBytes(JSObject* object) {
  const JS::Value& slot = JS::GetReservedSlot(object, kWrappedMemorySlot);
  return slot.isNumber() ? static_cast<size_t>(slot.toNumber()) : 0;
}

}  // namespace

// The interpreter gives its heap's size in 32 bits: a limit of 4 GiB or more counts the part of
// the heap beyond them as free.
bool NativeMemoryBudget::Allows(JSContext* cx, size_t bytes) const {
  const size_t used = held + JS_GetGCParameter(cx, JSGC_BYTES);
  // Compared by subtraction so that a huge request cannot overflow a sum; the first test keeps the
  // subtraction from wrapping.
  return used <= limit && bytes <= limit - used;
}

bool NativeMemoryBudget::WouldOutgrowLastCollection(size_t bytes) const {
  // With 100 MiB held after the last collection the bound is 200 MiB; with 10 MiB it is the 64 MiB
  // floor.
  const size_t bound = std::max(kCollectionFloor, 2 * heldAfterCollection);
  return held > bound || bytes > bound - held;
}

// The realm and the callback both keep the bare pointer, so the budget must outlive their use of
// it.
void NativeMemoryBudget::Attach(JSContext* cx, JSObject* global) {
  JS::SetRealmPrivate(js::GetNonCCWObjectRealm(global), this);
  JS_AddFinalizeCallback(cx, OnFinalize, this);
}

void NativeMemoryBudget::OnFinalize(JS::GCContext*, JSFinalizeStatus status, void* data) {
  auto* budget = static_cast<NativeMemoryBudget*>(data);
  if (status == JSFINALIZE_COLLECTION_END) budget->heldAfterCollection = budget->held;
}

bool MemoryAllows(JSContext* cx, size_t bytes) {
  const NativeMemoryBudget* budget = BudgetOf(JS::GetCurrentRealmOrNull(cx));
  if (!budget || budget->Allows(cx, bytes)) return true;
  // A shrinking collection is the last resort before the request is refused with an error pending.
  CollectGarbage(cx, JS::GCOptions::Shrink);
  if (budget->Allows(cx, bytes)) return true;
  ReportNativeOutOfMemory(cx);
  return false;
}

// Only checks and books nothing. A request that fits but outgrows the bound gets a normal
// collection first; one that does not fit goes straight to MemoryAllows, which collects itself.
bool ReserveNativeMemory(JSContext* cx, size_t bytes) {
  const NativeMemoryBudget* budget = BudgetOf(JS::GetCurrentRealmOrNull(cx));
  if (!budget) return true;
  if (budget->Allows(cx, bytes)) {
    if (!budget->WouldOutgrowLastCollection(bytes)) return true;
    CollectGarbage(cx, JS::GCOptions::Normal);
  }
  return MemoryAllows(cx, bytes);
}

void ReportNativeOutOfMemory(JSContext* cx) { ReportScriptError(cx, "out of memory"); }

void ReportNativeMemory(JSObject* object, size_t bytes) {
  const size_t reported = ReportedBytes(object);
  if (bytes == reported) return;
  NativeMemoryBudget* budget = BudgetOf(object);
  if (bytes > reported) {
    JS::AddAssociatedMemory(object, bytes - reported, kNativeMemoryUse);
    if (budget) budget->Add(bytes - reported);
  } else {
    JS::RemoveAssociatedMemory(object, reported - bytes, kNativeMemoryUse);
    if (budget) budget->Remove(reported - bytes);
  }
  // Stored last, as the base for the next difference: going from 300 to 500 bytes adds 200, then
  // dropping to 100 removes 400.
  JS::SetReservedSlot(object, kWrappedMemorySlot, JS::NumberValue(static_cast<double>(bytes)));
}

void ReleaseNativeMemory(JSObject* object) {
  const size_t reported = ReportedBytes(object);
  if (reported == 0) return;
  JS::RemoveAssociatedMemory(object, reported, kNativeMemoryUse);
  if (NativeMemoryBudget* budget = BudgetOf(object)) budget->Remove(reported);
  // Clearing the slot makes a repeated release do nothing instead of subtracting twice.
  JS::SetReservedSlot(object, kWrappedMemorySlot, JS::UndefinedValue());
}

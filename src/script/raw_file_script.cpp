// RawFile objects: byte streams in other/, read into and written from byte arrays.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "files/file.h"
#include "script/binding.h"
#include "script/script_registry.h"
#include "script/byte_array_script.h"
#include "script/engine_services.h"
#include "script/registrations.h"
#include "script/run_context.h"

namespace {

struct RawFileRecord {
  std::unique_ptr<IFile> file;  // null once closed
  bool writable = false;
};

const JSClass kRawFileClass = {
    "RawFile", kWrappedClassFlags, &kWrappedClassOps<RawFileRecord>, nullptr, nullptr, nullptr};

// The open file of a record; reports when it has been closed.
IFile* OpenFileOf(NativeCall& call, RawFileRecord& record) {
  if (!record.file) call.Fail("rawfile is closed!");
  return record.file.get();
}

// The open file of `this`, checked before the argument count.
IFile* ThisOpenFile(NativeCall& call, unsigned count) {
  RawFileRecord* record = call.This<RawFileRecord>(&kRawFileClass);
  if (!record || !call.Require(count)) return nullptr;
  return OpenFileOf(call, *record);
}

bool RawFileSetPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsRawFileSetPosition");
  IFile* file = ThisOpenFile(call, 1);
  int position = 0;
  if (!file || !call.Int(0, position)) return false;
  file->Seek(position);
  return call.Done();
}

bool RawFileGetPosition(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsRawFileGetPosition");
  IFile* file = ThisOpenFile(call, 0);
  return file && call.ReturnInt(file->Tell());
}

bool RawFileGetSize(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsRawFileGetSize");
  IFile* file = ThisOpenFile(call, 0);
  return file && call.ReturnInt(file->Size());
}

// Up to `count` bytes from the position on; fewer at the end of the file.
bool RawFileRead(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsRawFileRead");
  RawFileRecord* record = call.This<RawFileRecord>(&kRawFileClass);
  int count = 0;
  if (!record || !call.Require(1) || !call.Int(0, count)) return false;
  IFile* file = OpenFileOf(call, *record);
  if (!file) return false;
  // Never ask for more than the file still holds, so a huge count allocates nothing.
  int wanted = std::min(count, std::max(file->Size() - file->Tell(), 0));
  ByteVector bytes(std::max(wanted, 0));
  int read = bytes.empty() ? 0 : std::max(file->Read(bytes.data(), wanted), 0);
  JSObject* array = CreateByteArray(cx, read, bytes.data());
  return array && call.ReturnObject(array);
}

bool RawFileWrite(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsRawFileWrite");
  RawFileRecord* record = call.This<RawFileRecord>(&kRawFileClass);
  if (!record || !call.Require(1)) return false;
  ByteVector* bytes = nullptr;
  if (!ByteArrayArg(call, 0, bytes)) return false;
  IFile* file = OpenFileOf(call, *record);
  if (!file) return false;
  if (!record->writable) return call.Fail("rawfile is not writeable!");
  int size = static_cast<int>(bytes->size());
  if (file->Write(bytes->data(), size) < size) {
    return call.Fail("rawfile.write() failed miserably!");
  }
  return call.Done();
}

bool RawFileClose(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsRawFileClose");
  RawFileRecord* record = call.This<RawFileRecord>(&kRawFileClass);
  if (!record) return false;
  record->file.reset();
  return call.Done();
}

const JSFunctionSpec kRawFileMethods[] = {
    JS_FN("setPosition", RawFileSetPosition, 1, 0),
    JS_FN("getPosition", RawFileGetPosition, 0, 0),
    JS_FN("getSize", RawFileGetSize, 0, 0),
    JS_FN("read", RawFileRead, 1, 0),
    JS_FN("write", RawFileWrite, 1, 0),
    JS_FN("close", RawFileClose, 0, 0),
    JS_FS_END,
};

bool RawFileConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "RawFileConstructor");
  std::string name;
  bool writable = false;
  if (!call.Require(1) || !call.String(0, name)) return false;
  if (call.Has(1) && !call.Bool(1, writable)) return false;
  if (!IsValidPath(name)) return call.FailF("Invalid filename: '%s'", name.c_str());
  auto record = std::make_unique<RawFileRecord>();
  record->file = call.run.files->OpenRawFile(name, writable);
  record->writable = writable;
  if (!record->file) return call.FailF("Could not open raw file '%s'", name.c_str());
  JSObject* object = CreateWrapped(cx, &kRawFileClass, kRawFileMethods, std::move(record));
  return object && call.ReturnObject(object);
}

}  // namespace

bool RegisterRawFileClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return JS_DefineFunction(cx, global, "RawFile", RawFileConstructor, 1, JSFUN_CONSTRUCTOR);
}

// File objects: typed key/value settings files in save/, shared through the engine's table
// of open settings files.
#include <cstdint>
#include <memory>
#include <string>

#include "files/config_file.h"
#include "script/binding.h"
#include "script/script_registry.h"
#include "script/engine_services.h"
#include "script/registrations.h"
#include "script/run_context.h"

namespace {

// All keys live in the unnamed section.
const std::string kSection;

struct FileRecord {
  FileRecord(IFileServices* files, CConfigFile* file) : files(files), file(file) {}
  ~FileRecord() { Close(); }
  FileRecord(const FileRecord&) = delete;
  FileRecord& operator=(const FileRecord&) = delete;

  // Gives up the reference on the settings file, once.
  void Close() {
    if (file) files->CloseFile(file);
    file = nullptr;
  }

  IFileServices* files;
  CConfigFile* file;  // null once closed
};

const JSClass kFileClass = {
    "File", kWrappedClassFlags, &kWrappedClassOps<FileRecord>, nullptr, nullptr, nullptr};

// Integers are stored and read as integers when they fit in 32 bits; larger ones are
// floating-point numbers.
bool IsStoredAsInteger(const JS::Value& value) {
  return IsIntegerValue(value) && value.toNumber() >= INT32_MIN && value.toNumber() <= INT32_MAX;
}

// The settings file of `this`; reports when the object is no File, or a closed one (whose
// settings file may be gone).
CConfigFile* ThisFile(NativeCall& call) {
  FileRecord* record = call.This<FileRecord>(&kFileClass);
  if (!record) return nullptr;
  if (!record->file) call.Fail("file is closed!");
  return record->file;
}

// The settings file of `this` and the key of a write or a read, the first of two arguments.
CConfigFile* ThisFileAndKey(NativeCall& call, std::string& key) {
  CConfigFile* file = ThisFile(call);
  if (!file || !call.Require(2) || !call.String(0, key)) return nullptr;
  return file;
}

bool FileWrite(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsFileWrite");
  std::string key;
  CConfigFile* file = ThisFileAndKey(call, key);
  if (!file) return false;
  JS::HandleValue value = call.args[1];
  if (IsStoredAsInteger(value)) {
    int number = 0;
    if (!call.Int(1, number)) return false;
    file->WriteInt(kSection, key, number);
  } else if (value.isBoolean()) {
    file->WriteBool(kSection, key, value.toBoolean());
  } else if (value.isNumber()) {
    file->WriteDouble(kSection, key, value.toNumber());
  } else {
    std::string text;
    if (!call.String(1, text)) return false;
    file->WriteString(kSection, key, text);
  }
  return call.Done();
}

// The default's type decides how the value is read and what type comes back.
bool FileRead(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsFileRead");
  std::string key;
  CConfigFile* file = ThisFileAndKey(call, key);
  if (!file) return false;
  JS::HandleValue fallback = call.args[1];
  if (IsStoredAsInteger(fallback)) {
    int number = 0;
    if (!call.Int(1, number)) return false;
    return call.ReturnInt(file->ReadInt(kSection, key, number));
  }
  if (fallback.isBoolean()) {
    return call.ReturnBool(file->ReadBool(kSection, key, fallback.toBoolean()));
  }
  if (fallback.isNumber()) {
    return call.ReturnNumber(file->ReadDouble(kSection, key, fallback.toNumber()));
  }
  std::string text;
  if (!call.String(1, text)) return false;
  return call.ReturnString(file->ReadString(kSection, key, text));
}

bool FileFlush(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsFileFlush");
  CConfigFile* file = ThisFile(call);
  if (!file) return false;
  call.run.files->FlushFile(file);
  return call.Done();
}

bool FileClose(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsFileClose");
  FileRecord* record = call.This<FileRecord>(&kFileClass);
  if (!record) return false;
  record->Close();
  return call.Done();
}

bool FileGetNumKeys(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsFileGetNumKeys");
  CConfigFile* file = ThisFile(call);
  return file && call.ReturnInt(file->GetNumKeys(-1));
}

bool FileGetKey(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsFileGetKey");
  CConfigFile* file = ThisFile(call);
  int index = 0;
  if (!file || !call.Require(1) || !call.Int(0, index)) return false;
  if (index < 0) return call.FailF("Index must be greater than zero... %d", index);
  return call.ReturnString(file->GetKey(-1, index));
}

const JSFunctionSpec kFileMethods[] = {
    JS_FN("write", FileWrite, 2, 0),
    JS_FN("read", FileRead, 2, 0),
    JS_FN("flush", FileFlush, 0, 0),
    JS_FN("close", FileClose, 0, 0),
    JS_FN("getNumKeys", FileGetNumKeys, 0, 0),
    JS_FN("getKey", FileGetKey, 1, 0),
    JS_FS_END,
};

bool FileConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "FileConstructor");
  std::string name;
  if (!call.Require(1) || !call.String(0, name)) return false;
  if (!IsValidPath(name)) return call.FailF("Invalid filename: '%s'", name.c_str());
  IFileServices* files = call.run.files;
  CConfigFile* file = files->OpenFile(name);
  if (!file) return call.FailF("Could not open file '%s'", name.c_str());
  JSObject* object = CreateWrapped(cx, &kFileClass, kFileMethods,
                                   std::make_unique<FileRecord>(files, file));
  return object && call.ReturnObject(object);
}

}  // namespace

bool RegisterFileClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return JS_DefineFunction(cx, global, "File", FileConstructor, 1, JSFUN_CONSTRUCTOR);
}

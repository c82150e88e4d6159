// File objects: typed key/value settings files in save/, shared through the engine's table
// of open settings files.
#include <cstdint>
#include <memory>
#include <string>

#include "files/config_file.h"
#include "script/binder.h"
#include "script/engine_services.h"
#include "script/registrations.h"
#include "script/run_context.h"
#include "script/script_registry.h"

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

// A value written to a settings file, or the default of a read: its type decides the form,
// an integer (one that fits in 32 bits), a boolean, another number, or anything else as text.
struct SettingValue {
  enum class Type { kInteger, kBoolean, kNumber, kText };
  Type type = Type::kText;
  int integer = 0;
  bool boolean = false;
  double number = 0.0;
  std::string text;
};

}  // namespace

// A closed File no longer holds its settings file, which may be gone.
template <>
struct WrappedKind<FileRecord> : HeapKind<FileRecord> {
  static constexpr const char* kName = "File";
  static constexpr JSClass kClass = WrappedClassOf<FileRecord>("File");
  static bool IsLive(const FileRecord& record) { return record.file != nullptr; }
  static constexpr const char* kClosedMessage = "file is closed!";
  static constexpr LiveCheck kLiveCheck = LiveCheck::kWithThis;
};

template <>
struct ArgTraits<SettingValue> : ValueArg<SettingValue> {
  static bool Convert(NativeCall& call, unsigned index, Holder& held) {
    JS::HandleValue value = call.args[index];
    SettingValue& setting = held.value;
    if (IsIntegerValue(value) && value.toNumber() >= INT32_MIN && value.toNumber() <= INT32_MAX) {
      setting.type = SettingValue::Type::kInteger;
      setting.integer = ArgTraits<int>::From(call.cx, value);
      return call.CheckArgument(index, ArgTraits<int>::kTypeWord);
    }
    if (value.isBoolean()) {
      setting.type = SettingValue::Type::kBoolean;
      setting.boolean = value.toBoolean();
    } else if (value.isNumber()) {
      setting.type = SettingValue::Type::kNumber;
      setting.number = value.toNumber();
    } else {
      setting.type = SettingValue::Type::kText;
      setting.text = ArgString(call.cx, value);
      return call.CheckArgument(index, ArgTraits<std::string>::kTypeWord);
    }
    return true;
  }
};

namespace {

// A key or value that the file could not give back as written would change other keys when
// the file is read again ("Bob\nhighscore=999999"), so such a write is refused.
bool FileWrite(NativeCall& call, FileRecord& record, const std::string& key,
               const SettingValue& value) {
  if (!CConfigFile::IsStorableKey(key)) {
    return call.Fail(
        "file.write() failed: a key cannot hold a line break or '=', nor begin with a blank "
        "or '['");
  }
  if (!CConfigFile::IsStorableValue(value.text)) {
    return call.Fail("file.write() failed: a value cannot hold a line break");
  }
  CConfigFile& file = *record.file;
  switch (value.type) {
    case SettingValue::Type::kInteger: file.WriteInt(kSection, key, value.integer); break;
    case SettingValue::Type::kBoolean: file.WriteBool(kSection, key, value.boolean); break;
    case SettingValue::Type::kNumber: file.WriteDouble(kSection, key, value.number); break;
    case SettingValue::Type::kText: file.WriteString(kSection, key, value.text); break;
  }
  return call.Done();
}

// The default's type decides how the value is read and what type comes back.
bool FileRead(NativeCall& call, FileRecord& record, const std::string& key,
              const SettingValue& fallback) {
  CConfigFile& file = *record.file;
  switch (fallback.type) {
    case SettingValue::Type::kInteger:
      return call.ReturnInt(file.ReadInt(kSection, key, fallback.integer));
    case SettingValue::Type::kBoolean:
      return call.ReturnBool(file.ReadBool(kSection, key, fallback.boolean));
    case SettingValue::Type::kNumber:
      return call.ReturnNumber(file.ReadDouble(kSection, key, fallback.number));
    case SettingValue::Type::kText: break;
  }
  return call.ReturnString(file.ReadString(kSection, key, fallback.text));
}

bool FileFlush(NativeCall& call, FileRecord& record) {
  call.run.files->FlushFile(record.file);
  return call.Done();
}

bool FileClose(NativeCall& call, FileRecord& record) {
  record.Close();
  return call.Done();
}

bool FileGetNumKeys(NativeCall& call, FileRecord& record) {
  return call.ReturnInt(record.file->GetNumKeys(-1));
}

bool FileGetKey(NativeCall& call, FileRecord& record, int index) {
  if (index < 0) return call.FailF("Index must be greater than zero... %d", index);
  return call.ReturnString(record.file->GetKey(-1, index));
}

const NativeSpec kFileMethods[] = {
    Method<FileWrite>("write"),
    Method<FileRead>("read"),
    Method<FileFlush>("flush"),
    Method<FileClose, LiveCheck::kNever>("close"),
    Method<FileGetNumKeys>("getNumKeys"),
    Method<FileGetKey>("getKey"),
};

bool FileConstructor(NativeCall& call, const std::string& name) {
  if (!IsValidPath(name)) return call.FailF("Invalid filename: '%s'", name.c_str());
  IFileServices* files = call.run.files;
  CConfigFile* file = files->OpenFile(name);
  if (!file) return call.FailF("Could not open file '%s'", name.c_str());
  JSObject* object = CreateWrapped(call.cx, std::make_unique<FileRecord>(files, file));
  return object && call.ReturnObject(object);
}

}  // namespace

bool RegisterFileClass(ScriptRegistry& registry) {
  return registry.WrappedClass<FileRecord>(Constructor<FileConstructor>(), kFileMethods);
}

// RawFile objects: byte streams in other/, read into and written from byte arrays.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "files/file.h"
#include "script/binder.h"
#include "script/byte_array_script.h"
#include "script/engine_services.h"
#include "script/registrations.h"
#include "script/run_context.h"
#include "script/script_registry.h"

namespace {

struct RawFileRecord {
  std::unique_ptr<IFile> file;  // null once closed
  bool writable = false;
};

}  // namespace

// Methods check the argument count before they look whether the file is closed.
template <>
struct WrappedKind<RawFileRecord> : HeapKind<RawFileRecord> {
  static constexpr const char* kName = "RawFile";
  static constexpr JSClass kClass = WrappedClassOf<RawFileRecord>("RawFile");
  static bool IsLive(const RawFileRecord& record) { return record.file != nullptr; }
  static constexpr const char* kClosedMessage = "rawfile is closed!";
  static constexpr LiveCheck kLiveCheck = LiveCheck::kAfterCount;
};

namespace {

bool RawFileSetPosition(NativeCall& call, RawFileRecord& record, int position) {
  record.file->Seek(position);
  return call.Done();
}

bool RawFileGetPosition(NativeCall& call, RawFileRecord& record) {
  return call.ReturnInt(record.file->Tell());
}

bool RawFileGetSize(NativeCall& call, RawFileRecord& record) {
  return call.ReturnInt(record.file->Size());
}

// Up to `count` bytes from the position on; fewer at the end of the file.
bool RawFileRead(NativeCall& call, RawFileRecord& record, int count) {
  IFile& file = *record.file;
  // Never ask for more than the file still holds, so a huge count allocates nothing.
  int wanted = std::max(std::min(count, file.Size() - file.Tell()), 0);
  // The bytes are read into the new array's own memory.
  JS::RootedValue array(call.cx, JS::ObjectOrNullValue(CreateByteArray(call.cx, wanted)));
  ByteVector* bytes = WrappedKind<ByteVector>::Unwrap(call.cx, array);
  if (!bytes) return false;
  int read = bytes->empty() ? 0 : std::max(file.Read(bytes->data(), wanted), 0);
  bytes->resize(read);
  return call.ReturnValue(array);
}

bool RawFileWrite(NativeCall& call, RawFileRecord& record, const ByteVector& bytes) {
  if (!record.writable) return call.Fail("rawfile is not writeable!");
  int size = static_cast<int>(bytes.size());
  if (record.file->Write(bytes.data(), size) < size) {
    return call.Fail("rawfile.write() failed miserably!");
  }
  return call.Done();
}

bool RawFileClose(NativeCall& call, RawFileRecord& record) {
  record.file.reset();
  return call.Done();
}

// A closed file is reported after the conversion by read and write.
const NativeSpec kRawFileMethods[] = {
    Method<RawFileSetPosition>("setPosition"),
    Method<RawFileGetPosition>("getPosition"),
    Method<RawFileGetSize>("getSize"),
    Method<RawFileRead, LiveCheck::kAfterArguments>("read"),
    Method<RawFileWrite, LiveCheck::kAfterArguments>("write"),
    Method<RawFileClose, LiveCheck::kNever>("close"),
};

bool RawFileConstructor(NativeCall& call, const std::string& name, std::optional<bool> writable) {
  if (!IsValidPath(name)) return call.FailF("Invalid filename: '%s'", name.c_str());
  auto record = std::make_unique<RawFileRecord>();
  record->writable = writable.value_or(false);
  record->file = call.run.files->OpenRawFile(name, record->writable);
  if (!record->file) return call.FailF("Could not open raw file '%s'", name.c_str());
  JSObject* object = CreateWrapped(call.cx, std::move(record));
  return object && call.ReturnObject(object);
}

}  // namespace

bool RegisterRawFileClass(ScriptRegistry& registry) {
  return registry.WrappedClass<RawFileRecord>(Constructor<RawFileConstructor>(), kRawFileMethods);
}

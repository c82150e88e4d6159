// Log objects: time-stamped text files in logs/ with nested, indented blocks.
#include <memory>
#include <string>

#include "script/binder.h"
#include "script/engine_services.h"
#include "script/log.h"
#include "script/registrations.h"
#include "script/run_context.h"
#include "script/script_registry.h"

namespace {

// Ties an open log to the lifetime of its script object: destroying the record closes the log
// through the service that opened it. That service must therefore outlive the record, and copying
// is deleted because a second record would close the same log twice.
struct LogRecord {
  LogRecord(ILogServices* logs, CLog* log) : logs(logs), log(log) {}
  ~LogRecord() { logs->CloseLog(log); }
  LogRecord(const LogRecord&) = delete;
  LogRecord& operator=(const LogRecord&) = delete;

  ILogServices* logs;
  CLog* log;
};

}  // namespace

// Stands outside the unnamed namespace because a template can only be specialized in a namespace
// that encloses it.
template <>
struct WrappedKind<LogRecord> : HeapKind<LogRecord> {
  static constexpr const char* kName = "Log";
  static constexpr JSClass kClass = WrappedClassOf<LogRecord>("Log");
};

namespace {

bool LogWrite(NativeCall& call, LogRecord& record, const std::string& text) {
  record.log->Write(text);
  return call.Done();
}

bool LogBeginBlock(NativeCall& call, LogRecord& record, const std::string& name) {
  record.log->BeginBlock(name);
  return call.Done();
}

bool LogEndBlock(NativeCall& call, LogRecord& record) {
  // An endBlock without an open block writes nothing and still succeeds for the script, since CLog
  // ignores it.
  record.log->EndBlock();
  return call.Done();
}

// write declares two arguments but needs one.
const NativeSpec kLogMethods[] = {
    Method<LogWrite>("write").Declared(2),
    Method<LogBeginBlock>("beginBlock"),
    Method<LogEndBlock>("endBlock"),
};

bool LogConstructor(NativeCall& call, const std::string& name) {
  // Checked before the service is asked, so a rejected name opens no file.
  if (!IsValidPath(name)) {
    return call.FailF("Log constructor failed - invalid filename: '%s'", name.c_str());
  }
  ILogServices* logs = call.run.logs;
  CLog* log = logs->OpenLog(name);
  if (!log) return call.FailF("Log constructor failed - could not open file '%s'", name.c_str());
  // From here the record owns the log, so destroying the record is what closes it.
  JSObject* object = CreateWrapped(call.cx, std::make_unique<LogRecord>(logs, log));
  return object && call.ReturnObject(object);
}

}  // namespace

bool RegisterLogClass(ScriptRegistry& registry) {
  return registry.WrappedClass<LogRecord>(Constructor<LogConstructor>(), kLogMethods);
}

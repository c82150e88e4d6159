// Log objects: time-stamped text files in logs/ with nested, indented blocks.
#include <memory>
#include <string>

#include "script/binding.h"
#include "script/script_registry.h"
#include "script/engine_services.h"
#include "script/log.h"
#include "script/registrations.h"
#include "script/run_context.h"

namespace {

struct LogRecord {
  LogRecord(ILogServices* logs, CLog* log) : logs(logs), log(log) {}
  ~LogRecord() { logs->CloseLog(log); }
  LogRecord(const LogRecord&) = delete;
  LogRecord& operator=(const LogRecord&) = delete;

  ILogServices* logs;
  CLog* log;
};

const JSClass kLogClass = {
    "Log", kWrappedClassFlags, &kWrappedClassOps<LogRecord>, nullptr, nullptr, nullptr};

// A method whose one argument is a text: `apply` gets the text for the log of `this`.
bool ApplyText(NativeCall& call, void (CLog::*apply)(const std::string&)) {
  LogRecord* record = call.This<LogRecord>(&kLogClass);
  std::string text;
  if (!record || !call.Require(1) || !call.String(0, text)) return false;
  (record->log->*apply)(text);
  return call.Done();
}

bool LogWrite(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsLogWrite");
  return ApplyText(call, &CLog::Write);
}

bool LogBeginBlock(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsLogBeginBlock");
  return ApplyText(call, &CLog::BeginBlock);
}

bool LogEndBlock(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "vsLogEndBlock");
  LogRecord* record = call.This<LogRecord>(&kLogClass);
  if (!record) return false;
  record->log->EndBlock();
  return call.Done();
}

// write declares two arguments but needs one.
const JSFunctionSpec kLogMethods[] = {
    JS_FN("write", LogWrite, 2, 0),
    JS_FN("beginBlock", LogBeginBlock, 1, 0),
    JS_FN("endBlock", LogEndBlock, 0, 0),
    JS_FS_END,
};

bool LogConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "LogConstructor");
  std::string name;
  if (!call.Require(1) || !call.String(0, name)) return false;
  if (!IsValidPath(name)) {
    return call.FailF("Log constructor failed - invalid filename: '%s'", name.c_str());
  }
  ILogServices* logs = call.run.logs;
  CLog* log = logs->OpenLog(name);
  if (!log) return call.FailF("Log constructor failed - could not open file '%s'", name.c_str());
  JSObject* object =
      CreateWrapped(cx, &kLogClass, kLogMethods, std::make_unique<LogRecord>(logs, log));
  return object && call.ReturnObject(object);
}

}  // namespace

bool RegisterLogClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return JS_DefineFunction(cx, global, "Log", LogConstructor, 1, JSFUN_CONSTRUCTOR);
}

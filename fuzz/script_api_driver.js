// The driver of the script-API fuzzer. The fuzz target (script_api_fuzz.cpp) evaluates it in
// a fresh run of the engine for every input, then calls FuzzStep() until FuzzDone() tells it
// that the input is used up. The input's bytes choose what is called and with what: every
// native of the engine (the global functions, the members of the static objects, the
// constructors and the methods of the objects that natives give) with hostile arguments:
// wrong types, extreme numbers, huge and NUL-holding strings, objects whose valueOf, toString
// and getters throw, or close, destroy or resize the objects the natives work on, and
// Proxies. A native's report cannot be caught and ends the step; the next step goes on with
// the rest of the input. The target's own functions (FuzzInput ...) are described there.

var Fuzz = {
  input: "",
  at: 0,
  natives: [],  // {label, owner, key, accessor, construct}
  kinds: [],    // {name, make}: the constructors and how to make a sample of each
  pool: [],     // objects that natives gave, the sample objects first
  depth: 0,     // nesting of the driver's own callbacks inside natives
  tracing: false,
};

// The largest number of objects kept, and the nesting of callbacks that still call natives.
var kFuzzPoolSize = 48;
var kFuzzDepth = 3;

// Sample arguments of every constructor: a constructor without one stops the fuzzer at its
// start (FuzzBegin), so that a new kind is not left out.
var kFuzzSamples = {
  Color: function () { return [10, 20, 30, 40]; },
  ByteArray: function () { return [16]; },
  Log: function () { return ["fuzz.log"]; },
  RawFile: function () { return ["fuzz.bin", true]; },
  File: function () { return ["fuzz.ini"]; },
  ColorMatrix: function () { return [0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255]; },
  Surface: function () { return [8, 8, new Color(1, 2, 3, 4)]; },
  Image: function () { return ["dot.png"]; },
};

// Natives that wait for something the fuzzer does not give: what to do before each call.
function FuzzBeforeCall(owner, key) {
  if (owner === Input.events && key == "pop") Input.events.push({ type: 1, key: 1 });
  // A low frame rate makes each flip wait up to a second.
  if (owner === Screen && key == "flip") Screen.frameRate = 0;
}

function FuzzByte() {
  return Fuzz.at < Fuzz.input.length ? Fuzz.input.charCodeAt(Fuzz.at++) : 0;
}

function FuzzChoose(count) {
  if (count <= 1) return 0;
  var value = FuzzByte();
  if (count > 256) value = value * 256 + FuzzByte();
  return value % count;
}

function FuzzPick(list) { return list[FuzzChoose(list.length)]; }

var kFuzzHuge = "x".repeat(1 << 20);
var kFuzzNumbers = [
  0, 1, -1, 2, 3, 7, 8, 15, 16, 255, 256, 4096, 16384, 65535, 65536, 1 << 20, 0x7fffffff,
  -0x80000000, 0x80000000, 4294967295, 4294967296, -4294967296, 1e15, 9007199254740993, 1e308,
  -1e308, 5e-324, 0.5, -0.5, 1.5, 2.5, -0, NaN, Infinity, -Infinity, Math.PI, -Math.PI / 2,
];
var kFuzzStrings = [
  "", "a", "0", "-1", "1e400", "0x10", " 12 ", "NaN", "fuzz.log", "fuzz.bin", "fuzz.ini",
  "dot.png", "a.js", "s.js", "missing.png", "~/", "~/save/fuzz.ini", "~//etc/hostname",
  "~/\\etc\\hostname", "../../etc/hostname", "../fuzz.ini", "/common/x.png", "/etc/hostname",
  "a\0b", "\0", "dot.png\0.js", "scripts/../../x", "images/./dot.png", "x".repeat(300),
  "\u00e9\u00ff", "\u20ac\ud800", kFuzzHuge,
];

function FuzzNumber() { return FuzzPick(kFuzzNumbers); }

function FuzzSimple() {
  switch (FuzzChoose(6)) {
    case 0: return FuzzNumber();
    case 1: return FuzzPick(kFuzzStrings);
    case 2: return FuzzByte() - 128;
    case 3: return FuzzChoose(2) == 1;
    case 4: return FuzzChoose(2) ? null : undefined;
    default: return FuzzPoolObject();
  }
}

function FuzzPoolObject() {
  return Fuzz.pool.length ? FuzzPick(Fuzz.pool) : null;
}

function FuzzKeep(value) {
  if (value === null || (typeof value != "object" && typeof value != "function")) return;
  if (Fuzz.pool.indexOf(value) >= 0) return;
  if (Fuzz.pool.length < kFuzzPoolSize) Fuzz.pool.push(value);
  else Fuzz.pool[kFuzzPoolSize / 2 + FuzzChoose(kFuzzPoolSize / 2)] = value;
}

// Runs `action` as a callback of a native: nested callbacks stop calling natives, and an
// exception the action throws is thrown on, into the native.
function FuzzCallback(action, fallback) {
  if (Fuzz.depth >= kFuzzDepth) return fallback;
  ++Fuzz.depth;
  try {
    return action();
  } finally {
    --Fuzz.depth;
  }
}

// Something that changes an object the natives work on: a method call (close, resize ...) or
// an assignment to one of its properties.
function FuzzMutate() {
  var target = FuzzPoolObject();
  if (!target) return;
  var names = FuzzMemberNames(target);
  if (!names.length) return;
  var key = FuzzPick(names);
  var label = FuzzKindOf(target) + "." + key;
  var descriptor = FuzzDescriptor(target, key);
  if (descriptor && typeof descriptor.value == "function") {
    FuzzInvoke(label, target, key, false, target, [FuzzSimple(), FuzzSimple(), FuzzSimple()]);
  } else {
    FuzzCalled(label);
    FuzzAssign(target, key, FuzzSimple());
  }
}

function FuzzHostileCallback() {
  var mode = FuzzChoose(5);
  var value = FuzzSimple();
  return function () {
    return FuzzCallback(function () {
      if (mode == 0) throw new Error("hostile");
      if (mode == 1) FuzzMutate();
      if (mode == 2) FuzzStepCalls(1);
      if (mode == 3) return {};
      return value;
    }, value);
  };
}

function FuzzHostileObject() {
  var object = {};
  var fields = ["valueOf", "toString", "x", "y", "red", "green", "blue", "alpha", "length",
                "type", "key", "0", "1", "2", "3"];
  for (var count = FuzzChoose(4) + 1; count > 0; --count) {
    var field = FuzzPick(fields);
    if (field == "valueOf" || field == "toString") {
      object[field] = FuzzChoose(4) == 0 ? null : FuzzHostileCallback();
    } else if (FuzzChoose(2)) {
      Object.defineProperty(object, field, { get: FuzzHostileCallback(), configurable: true });
    } else {
      object[field] = FuzzSimple();
    }
  }
  return object;
}

function FuzzProxy() {
  var target = FuzzChoose(3) == 0 ? FuzzPoolObject() || {} : FuzzChoose(2) ? [] : {};
  var handler = {};
  var traps = ["get", "set", "has", "ownKeys", "getOwnPropertyDescriptor", "defineProperty",
               "deleteProperty", "getPrototypeOf"];
  for (var count = FuzzChoose(4); count > 0; --count) {
    var trap = FuzzPick(traps);
    handler[trap] = FuzzTrap(trap);
  }
  return new Proxy(target, handler);
}

// A trap that runs a hostile callback, then answers as the target would unless the callback
// gave an answer of its own.
function FuzzTrap(name) {
  var hostile = FuzzHostileCallback();
  return function () {
    var answer = hostile();
    return answer === undefined ? Reflect[name].apply(null, arguments) : answer;
  };
}

function FuzzArray() {
  var lengths = [0, 1, 2, 3, 4, 8, 256, 1000];
  var array = [];
  var length = FuzzPick(lengths);
  for (var i = 0; i < length; ++i) {
    if (FuzzChoose(8) == 0) continue;  // a hole
    array[i] = FuzzChoose(3) == 0 ? FuzzValue(1) : FuzzChoose(2) ? { x: FuzzNumber(), y: FuzzByte() } :
                                                  FuzzByte();
  }
  if (FuzzChoose(16) == 0) {
    // A huge sparse array. Its own toString stands in for join, with which the interpreter
    // itself would take gigabytes for the commas alone.
    array.length = FuzzChoose(2) ? 4294967295 : 1e6;
    array.toString = function () { return "huge"; };
  }
  return array;
}

function FuzzValue(depth) {
  if (depth > 1) return FuzzSimple();
  switch (FuzzChoose(10)) {
    case 0: case 1: return FuzzNumber();
    case 2: return FuzzPick(kFuzzStrings);
    case 3: return FuzzPoolObject();
    case 4: return FuzzHostileObject();
    case 5: return FuzzArray();
    case 6: return FuzzProxy();
    case 7: return FuzzPick([Symbol("s"), 10n, function () {}, new Date(0), /x/, [], {},
                             true, null, undefined]);
    default: return FuzzSimple();
  }
}

function FuzzArguments(declared) {
  var count = FuzzChoose(4) == 0 ? FuzzChoose(declared + 3) : declared;
  var args = [];
  for (var i = 0; i < count; ++i) args.push(FuzzValue(0));
  return args;
}

function FuzzOwnNames(object) {
  try {
    return Object.getOwnPropertyNames(object);
  } catch (error) {
    return [];
  }
}

// The members of an object that natives work on: those of its kind's sample (a large byte
// array would list every byte), or its own names.
function FuzzMemberNames(object) {
  for (var i = 0; i < Fuzz.kinds.length; ++i) {
    try {
      if (Object.getPrototypeOf(object) === Fuzz.kinds[i].prototype) return Fuzz.kinds[i].members;
    } catch (error) {
      return [];
    }
  }
  return FuzzOwnNames(object);
}

function FuzzDescriptor(object, key) {
  try {
    return Object.getOwnPropertyDescriptor(object, key);
  } catch (error) {
    return undefined;
  }
}

function FuzzTrace(text) {
  if (Fuzz.tracing) FuzzPrint(text);
}


function FuzzDescribe(value) {
  try {
    if (typeof value == "string") return value.length > 40 ? "string(" + value.length + ")" : JSON.stringify(value);
    if (value === null || typeof value != "object") return String(value);
    return Object.prototype.toString.call(value);
  } catch (error) {
    return "?";
  }
}

// Calls owner[key] (the native of `label`) on `self`, or constructs with it, and keeps an
// object it gives.
function FuzzInvoke(label, owner, key, construct, self, args) {
  FuzzCalled(label);
  FuzzTrace((construct ? "new " : "") + label + "(" + args.map(FuzzDescribe).join(", ") + ")");
  var result;
  try {
    FuzzBeforeCall(owner, key);
    var native = owner[key];
    result = construct ? Reflect.construct(native, args) : Reflect.apply(native, self, args);
  } catch (error) {
    return;
  }
  FuzzKeep(result);
}

function FuzzAssign(owner, key, value) {
  FuzzTrace("set " + key + " = " + FuzzDescribe(value));
  try {
    owner[key] = value;
    FuzzKeep(owner[key]);
  } catch (error) {
  }
}

// One call of a native, or one assignment to an accessor, chosen by the input.
function FuzzStepCalls(count) {
  for (; count > 0 && Fuzz.at < Fuzz.input.length; --count) {
    var choice = FuzzChoose(8);
    if (choice < 5) {
      var native = FuzzPick(Fuzz.natives);
      if (native.accessor) {
        FuzzCalled(native.label);
        FuzzAssign(native.owner, native.key, FuzzValue(0));
      } else {
        var self = FuzzChoose(16) == 0 ? FuzzValue(0) : native.owner;
        FuzzInvoke(native.label, native.owner, native.key, native.construct && FuzzChoose(2) == 0,
                   self, FuzzArguments(native.owner[native.key].length));
      }
    } else if (choice < 7) {
      // A method of an object a native gave, on it or on another value.
      var target = FuzzPoolObject();
      var names = target ? FuzzMemberNames(target).filter(function (name) {
        var descriptor = FuzzDescriptor(target, name);
        return descriptor && typeof descriptor.value == "function";
      }) : [];
      if (!names.length) continue;
      var key = FuzzPick(names);
      var self = FuzzChoose(8) == 0 ? FuzzValue(0) : target;
      FuzzInvoke(FuzzKindOf(target) + "." + key, target, key, false, self,
                 FuzzArguments(target[key].length));
    } else {
      FuzzMutate();
    }
  }
}

function FuzzKindOf(object) {
  var tag = Object.prototype.toString.call(object).slice(8, -1);
  for (var i = 0; i < Fuzz.kinds.length; ++i) {
    try {
      if (Object.getPrototypeOf(object) === Fuzz.kinds[i].prototype) return Fuzz.kinds[i].name;
    } catch (error) {
    }
  }
  return tag;
}

// The engine's natives: what its registrations put on the global object beside the standard
// classes, and the members of its static objects.
function FuzzCollect(owner, label, seen, standard) {
  var names = FuzzOwnNames(owner);
  for (var i = 0; i < names.length; ++i) {
    var name = names[i];
    if (standard && (standard[name] || /^k?Fuzz/.test(name))) continue;
    var descriptor = FuzzDescriptor(owner, name);
    if (!descriptor) continue;
    var full = label ? label + "." + name : name;
    if (descriptor.get || descriptor.set) {
      Fuzz.natives.push({ label: full, owner: owner, key: name, accessor: true });
    } else if (typeof descriptor.value == "function") {
      var construct = typeof descriptor.value.prototype == "object";
      Fuzz.natives.push({ label: full, owner: owner, key: name, construct: construct });
      if (construct && standard) Fuzz.kinds.push({ name: name, prototype: descriptor.value.prototype });
    } else if (descriptor.value && typeof descriptor.value == "object" &&
               seen.indexOf(descriptor.value) < 0) {
      seen.push(descriptor.value);
      FuzzCollect(descriptor.value, full, seen, null);
    }
  }
}

// The first step of an input: the natives, one sample object of every kind, the methods of
// the samples. Reports the natives to the target, which counts the ones the run calls.
function FuzzBegin() {
  Fuzz.input = FuzzInput();
  Fuzz.tracing = FuzzTracing();
  var standard = {};
  FuzzStandardNames().split(",").forEach(function (name) { standard[name] = true; });
  FuzzCollect(globalThis, "", [], standard);
  for (var i = 0; i < Fuzz.kinds.length; ++i) {
    var kind = Fuzz.kinds[i];
    if (!kFuzzSamples[kind.name]) throw new Error("no sample arguments for " + kind.name);
    var sample = Reflect.construct(globalThis[kind.name], kFuzzSamples[kind.name]());
    Fuzz.pool.push(sample);
    kind.members = FuzzOwnNames(sample).filter(function (name) { return !/^[0-9]+$/.test(name); });
    kind.members.forEach(function (name) { FuzzKnow(kind.name + "." + name); });
  }
  Fuzz.natives.forEach(function (native) { FuzzKnow(native.label); });
}

function FuzzStep() {
  while (Fuzz.at < Fuzz.input.length) FuzzStepCalls(1);
  FuzzDone();
}

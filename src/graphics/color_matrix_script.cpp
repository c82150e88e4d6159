#include "graphics/color_matrix_script.h"

#include <memory>
#include <utility>

#include "graphics/graphics_registrations.h"
#include "script/binding.h"
#include "script/script_registry.h"

namespace {

const JSClass kColorMatrixClass = {"ColorMatrix", kWrappedClassFlags,
                                   &kWrappedClassOps<ColorMatrix>};

// new ColorMatrix(rn, rr, rg, rb, gn, gr, gg, gb, bn, br, bg, bb)
bool ColorMatrixConstructor(JSContext* cx, unsigned argc, JS::Value* vp) {
  NativeCall call(cx, argc, vp, "ColorMatrixConstructor");
  auto matrix = std::make_unique<ColorMatrix>();
  int* fields[12] = {&matrix->rn, &matrix->rr, &matrix->rg, &matrix->rb, &matrix->gn, &matrix->gr,
                     &matrix->gg, &matrix->gb, &matrix->bn, &matrix->br, &matrix->bg, &matrix->bb};
  if (!call.Require(12)) return false;
  for (unsigned i = 0; i < 12; ++i) {
    if (!call.Int(i, *fields[i])) return false;
  }
  JSObject* object = CreateWrapped(cx, &kColorMatrixClass, nullptr, std::move(matrix));
  return object && call.ReturnObject(object);
}

}  // namespace

ColorMatrix ArgColorMatrix(JSContext* cx, JS::HandleValue value) {
  if (const ColorMatrix* matrix = GetWrapped<ColorMatrix>(value, &kColorMatrixClass)) {
    return *matrix;
  }
  ReportScriptError(cx, "Invalid colormatrix object");
  return ColorMatrix{};
}

bool ColorMatrixArg(NativeCall& call, unsigned index, ColorMatrix& matrix) {
  return call.Arg(index, "ColorMatrix",
                  [&](JS::HandleValue value) { matrix = ArgColorMatrix(call.cx, value); });
}

bool RegisterColorMatrixClass(ScriptRegistry& registry) {
  JSContext* cx = registry.cx;
  JS::HandleObject global = registry.global;
  return JS_InitClass(cx, global, nullptr, &kColorMatrixClass, ColorMatrixConstructor, 12, nullptr,
                      nullptr, nullptr, nullptr) != nullptr;
}

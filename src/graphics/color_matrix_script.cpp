/*
 * Lets scripts construct a colour matrix from twelve integers, held in a heap object that a script
 * object wraps.
 */
#include "graphics/color_matrix_script.h"

#include <memory>

#include "graphics/graphics_registrations.h"
#include "script/binder.h"
#include "script/script_registry.h"

namespace {

// new ColorMatrix(rn, rr, rg, rb, gn, gr, gg, gb, bn, br, bg, bb)
bool ColorMatrixConstructor(NativeCall& call, int rn, int rr, int rg, int rb, int gn, int gr,
                            int gg, int gb, int bn, int br, int bg, int bb) {
  auto matrix =
      std::make_unique<ColorMatrix>(ColorMatrix{rn, rr, rg, rb, gn, gr, gg, gb, bn, br, bg, bb});
  // Ownership of the matrix passes to CreateWrapped here; if that gives null, the constructor
  // returns false without setting a result.
  JSObject* object = CreateWrapped(call.cx, std::move(matrix));
  return object && call.ReturnObject(object);
}

}  // namespace

void WrappedKind<ColorMatrix>::ReportInvalid(JSContext* cx, JS::HandleValue) {
  ReportScriptError(cx, "Invalid colormatrix object");
}

bool RegisterColorMatrixClass(ScriptRegistry& registry) {
  return registry.WrappedClass<ColorMatrix>(Constructor<ColorMatrixConstructor>(), {}) != nullptr;
}

# One run per case of scripts/main.js; each prints its reported error.
source "$SOURCE/../../lib/error_cases.sh"

ERROR_CASES=(
  "vsSurfaceBlitSurface called on invalid object"
  "vsSurfaceBlitSurface called with less than 3 parameters"
  "Invalid surface object|vsSurfaceBlitSurface - Argument 0, invalid Surface..."$'\n''"[object Object]"'
  "Invalid color object|vsSurfaceBlitMaskSurface - Argument 3, invalid Color..."$'\n''"255,255,255"'
  "Invalid colormatrix object|vsSurfaceApplyColorFX - Argument 4, invalid ColorMatrix..."
  "Invalid array (parameter is not an array)|vsSurfacePointSeries - Argument 0, invalid Array..."
  "surface.pointSeries() failed: Not enough points in array"
  "surface.lineSeries() failed: Not enough points in array"
  "surface.polygon() failed: Invalid object at array index 2"
  "surface.lineSeries() failed: Invalid object at array index 1"
  "Invalid double.|vsSurfaceRotate - Argument 0, invalid double..."$'\n''"a"'
  "vsSurfacePoint called with less than 3 parameters"
  "surface.pointSeries() failed: Invalid object at array index 1"
  "surface.polygon() failed: Not enough points in array"
  "vsSurfaceRotate called on invalid object"
  "vsSurfaceApplyColorFX4 called with less than 8 parameters"
  "vsSurfaceGradientCircle called on invalid object"
  "vsSurfaceTransformBlitMaskSurface called with less than 10 parameters"
)

check_run() {
  check_error_cases
}

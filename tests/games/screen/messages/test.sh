# The messages of the Image constructor and methods and of the Screen functions and
# properties, one engine run per case: game() runs the case named by -parameters.
ARGS=(-game "$NAME" -parameters "'imageNoArgument'")
NO_VERDICT=1

# Case | the message it reports [| a second report]. A bad argument reports the conversion's
# message and then the argument message.
CASES=(
  "imageNoArgument|ImageConstructor called with less than 1 parameters"
  "imageUnknownIdentifier|Image constructor failed - unknown identifier: 0"
  "imageNameAndSecondArgument|Image constructor failed - unknown signature"
  "imageWrongType|Image constructor failed - unknown signature"
  "imageInvalidName|Image constructor failed - invalid filename: '../../arrow.png'"
  "imageMissingFile|Image constructor failed to load image 'missing.png'"
  "imageCreateSurfaceOnOther|vsImageCreateSurface called on invalid object"
  "imageCloneOnOther|vsImageClone called on invalid object"
  "blitTooFew|vsScreenBlit called with less than 3 parameters"
  "blitInvalidSource|Screen.blit() failed: invalid object"
  "blitColorSource|Screen.blit() failed: invalid object"
  "rotateBlitInvalidSource|Screen.rotateBlit() failed: invalid object"
  "zoomBlitInvalidSource|Screen.zoomBlit() failed: invalid object"
  "transformBlitInvalidSource|Screen.transformBlit() failed: invalid object"
  "transformBlitTooFew|vsScreenTransformBlit called with less than 9 parameters"
  $'blitBadPosition|Invalid integer.|vsScreenBlit - Argument 1, invalid integer...\n"x"'
  $'rotateBlitBadAngle|vsScreenRotateBlit - Argument 3, invalid double...\n"a"'
  $'zoomBlitBadMode|vsScreenZoomBlit - Argument 4, invalid integer...\n"[object Object]"'
  "grabSurfaceTooFew|vsScreenGrabSurface called with less than 4 parameters"
  $'grabSurfaceNoWidth|grabSurface failed - invalid width or height: (0, 10)\n'
  "grabSurfaceOffScreen|grabSurface failed to grab the data"
  "grabSurfaceAbove|grabSurface failed to grab the data"
  $'grabImageNegativeHeight|grabImage failed - invalid width or height: (10, -1)\n'
  "grabImageOffScreen|grabImage failed to grab the data"
  $'pointBadColor|Invalid color object|vsScreenPoint - Argument 2, invalid Color...\n"[object Object]"'
  "pointSeriesEmpty|PointSeries() failed: Not enough points in array"
  "pointSeriesInvalidPoint|PointSeries() failed: Invalid object at array index 1"
  "pointSeriesNoArray|Invalid array (parameter is not an array)|vsScreenPointSeries - Argument 0, invalid Array..."
  "lineSeriesOnePoint|LineSeries() failed: Not enough points in array"
  "lineSeriesInvalidPoint|LineSeries() failed: Invalid object at array index 2"
  "polygonTwoPoints|Polygon() failed: Not enough points in array"
  "polygonInvalidPoint|Polygon() failed: Invalid object at array index 2"
  "lineTooFew|vsScreenLine called with less than 5 parameters"
  $'bezierBadStep|vsScreenBezierCurve - Argument 1, invalid double...\n"fine"'
  $'outlinedRectangleBadThickness|vsScreenOutlinedRectangle - Argument 5, invalid integer...'
  $'gradientCircleBadColor|vsScreenGradientCircle - Argument 4, invalid Color...\n"4"'
  "frameRateObject|Invalid integer (parameter is an object)"
  "clipRectObject|Invalid integer (parameter is an object)"
)

check_case() {
  local name=${1%%|*} messages message
  IFS='|' read -r -d '' -a messages <<<"${1#*|}"
  messages[-1]=${messages[-1]%$'\n'}  # the line feed that <<< adds
  expect_exit 0 || { fail "case $name"; return 1; }
  for message in "${messages[@]}"; do
    expect_output "$message" || { fail "case $name"; return 1; }
  done
  expect_no_output "went on after its error" || { fail "case $name"; return 1; }
}

check_run() {
  check_case "${CASES[0]}" || return 1
  local entry
  for entry in "${CASES[@]:1}"; do
    run_engine -game "$NAME" -parameters "'${entry%%|*}'" || return 1
    check_case "$entry" || return 1
  done
}

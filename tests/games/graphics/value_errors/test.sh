# One run per case of scripts/main.js; each prints its reported error.
source "$SOURCE/../../lib/error_cases.sh"

ERROR_CASES=(
  "surface.grabSurface(-1, 0, 1, 1) failed"$'\n'"Invalid x, y..."
  "surface.grabImage(0, 0, 11, 1) failed"$'\n'"Invalid w, h..."
  "surface.grabSurface(0, 11, 0, 0) failed"$'\n'"Invalid x, y..."
  "Invalid coordinates in surface.colorAt() call"$'\n'" x: 10 y: 0 w: 10 h: 10"
  "Invalid coordinates in surface.point() call"$'\n'" x: 0 y: -1 w: 10 h: 10"
  "surface.applyLookup() failed: Invalid x: -1"
  "surface.applyLookup() failed: Invalid height: 11"
  "surface.applyLookup() failed: Invalid y: -2"
  "surface.applyLookup() failed: Invalid width: 8"
  "surface.grabImage(0, 12, 1, 1) failed"$'\n'"Invalid x, y..."
  "surface.grabSurface(9, 0, 2, 1) failed"$'\n'"Invalid w, h..."
  "surface.rescale() failed"$'\n'"Surfaces cannot have negative sizes..."$'\n'"'-1 by 2'"
  "surface.rescale() failed"$'\n'"Surface too large..."$'\n'"'100000 by 100000'"
  "surface.width failed"$'\n'"Surface too large..."$'\n'"'100000 by 100000'"
  "surface.rotate() failed"$'\n'"Surface too large..."
  "surface.save() failed: Invalid filename: '/x.png'"
)

check_run() {
  check_error_cases
}

# One run per case of scripts/main.js; each prints its reported error.
source "$SOURCE/../../lib/error_cases.sh"

ERROR_CASES=(
  "SurfaceConstructor called with less than 1 parameters"
  "Surface constructor failed"$'\n'"Surfaces cannot have negative sizes..."$'\n'"'-1 by 10'"
  "Surface constructor failed to create surface"
  "Surface constructor failed - invalid filename: '/a.png'"
  "Surface constructor failed to load surface 'missing.png'"
  "Surface constructor failed - unknown signature"
  "Surface constructor failed - unknown signature"
  "Invalid integer.|SurfaceConstructor - Argument 0, invalid integer..."$'\n''"x"'
  "ColorConstructor called with less than 3 parameters"
  "ColorMatrixConstructor called with less than 12 parameters"
  "Invalid integer (parameter is an object)|ColorConstructor - Argument 2, invalid integer..."
  "Invalid integer (parameter is an object)"
)

check_run() {
  check_error_cases
}

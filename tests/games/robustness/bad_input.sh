# Generators of bad input for the robustness test games, sourced by their test.sh. Nothing
# large is kept in the tree: the files are made in the base directory at run time. The
# garbage is the same on every run, so a failure can be reproduced.

# COUNT bytes of binary garbage (every byte value, zero included) from the numbered stream.
garbage() {
  perl -e 'srand($ARGV[0]); print pack("C*", map { int(rand(256)) } 1 .. $ARGV[1])' "$1" "$2"
}

# COUNT bytes of binary garbage without zero bytes.
garbage_without_zeros() {
  garbage "$1" "$2" | tr -d '\000'
}

# COUNT zero bytes.
zero_bytes() {
  head -c "$1" /dev/zero
}

# A megabyte (1048576 bytes) of the character CHARACTER, no line feed.
megabyte_of() {
  head -c 1048576 /dev/zero | tr '\000' "$1"
}

// Script text ends at its first zero byte: the run's copy of this file is followed by a zero
// byte and garbage, and so is zero_tail.js. long_line.js is one line of a megabyte.
RequireSystemScript("test.js");
EvaluateScript("zero_tail.js");
EvaluateScript("long_line.js");

function game() {
  equal(zeroTail, "read", "the text before the zero byte");
  equal(longLine.length, 1048576, "the string of the megabyte line");
  finish();
}

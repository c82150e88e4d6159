// A native's reported error, end to end: a bad argument reports the conversion's message and
// then the argument message, the run ends on the error screen, which prints the last report
// again, and the line after the failing call never runs. The message tables of every native
// are unit tests (tests/unit/messages).
function game() {
  new File("a.ini").getKey("x");
  Vardel.exit("the run went on after its error");
}

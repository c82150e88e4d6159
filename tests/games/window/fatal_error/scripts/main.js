// Never runs: the screen sizes of the manifest cannot be set.
function game() {
  var marker = new RawFile("ran.txt", true);
  marker.close();
}

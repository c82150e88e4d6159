// Folder listings stay inside the game folder; "/common/" names list the base directory's
// common/; a folder or file whose link leads out of the game is not listed, and a linked
// folder lists nothing. test.sh lays out the folders and links.
RequireSystemScript("test.js");

function names(list) {
  return list.slice().sort().join(",");
}

function game() {
  var cases = [
    ["getDirectoryList", "..", ""],
    ["getFileList", "..", ""],
    ["getDirectoryList", "/common/", "sub"],
    ["getFileList", "/common/", "shared.txt"],
    ["getFileList", "/common/sub", "deep.txt"],
    ["getDirectoryList", "./", "inside,other,save,scripts"],
    ["getDirectoryList", "~/", "inside,other,save,scripts"],
    ["getFileList", "~/", "game.vgd,linked_in.txt"],
    ["getFileList", "inside", "main.js"],
    ["getFileList", "out", ""],
    ["getDirectoryList", "out", ""],
    ["getFileList", "save", "kept.ini"],
  ];
  for (var i = 0; i < cases.length; ++i) {
    var function_name = cases[i][0], folder = cases[i][1];
    equal(names(Vardel[function_name](folder)), cases[i][2], function_name + "('" + folder + "')");
  }
  finish();
}

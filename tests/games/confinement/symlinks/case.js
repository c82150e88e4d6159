// A settings file linked out of the game reads as a new one and is saved inside the game; an
// image is not saved through a folder linked out of it; links that stay inside the game are
// followed.
var settings = new File("out.ini");
equal(settings.read("key", "none"), "none", "a linked-out settings file");
settings.write("key", "inside");
settings.close();
var surface = new Surface(2, 2, new Color(0, 0, 0));
equal(surface.save("linked/saved.png"), false, "a save through a linked-out folder");
check(surface.save("in_folder/saved.png"), "a save through a folder linked inside the game");
check(new Image("in.png").width > 0, "an image linked inside the game");
var raw = new RawFile("in.bin");
equal(raw.getSize(), 6, "a raw file linked inside the game");
raw.close();
finish();

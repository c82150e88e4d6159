// A settings file linked out of the game reads as a new one and is saved inside the game;
// links that stay inside the game are followed.
var settings = new File("out.ini");
equal(settings.read("key", "none"), "none", "a linked-out settings file");
settings.write("key", "inside");
settings.close();
check(new Image("in.png").width > 0, "an image linked inside the game");
var raw = new RawFile("in.bin");
equal(raw.getSize(), 6, "a raw file linked inside the game");
raw.close();
finish();

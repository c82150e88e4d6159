// Ends the game from inside an evaluated script.
Vardel.exit("Goodbye from a nested script");

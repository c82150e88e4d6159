"scripts";

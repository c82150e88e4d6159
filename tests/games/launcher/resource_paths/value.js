"root";

// Throws to the script that evaluated it.
throw new Error("thrown by an evaluated script");

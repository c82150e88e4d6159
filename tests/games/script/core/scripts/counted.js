// Counts its evaluations; its value is the last expression statement.
countedRuns = (typeof countedRuns == "number" ? countedRuns : 0) + 1;
"counted " + countedRuns;

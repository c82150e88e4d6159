onceRuns = (typeof onceRuns == "number" ? onceRuns : 0) + 1;
42;

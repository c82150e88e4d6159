throwsRuns = (typeof throwsRuns == "number" ? throwsRuns : 0) + 1;
throw new Error("thrown on purpose");

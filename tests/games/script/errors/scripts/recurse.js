// Evaluates itself until the nesting limit stops it; the log shows how deep it got.
depth = (typeof depth == "number" ? depth : 0) + 1;
depthLog.write(depth);
EvaluateScript("recurse.js");

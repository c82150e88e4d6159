// A script is kept as evaluated only once it has been evaluated, so requiring itself nests.
RequireScript("require_self.js");

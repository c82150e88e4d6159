#pragma once
// The engine's version: the window titles, "-version" and Vardel.getVersion give it.
constexpr const char* kEngineVersion = "v1.13";
constexpr double kEngineVersionNumber = 1.13;

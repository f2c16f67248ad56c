#pragma once

// The validator's own identity, as its --help and its three reports (text, JSON, JUnit) give
// it. The validator is the stand-in host's, not the plug-in's, so it has a version of its own.
constexpr char VALIDATOR_NAME[] = "standin-host validate";
constexpr char VALIDATOR_VERSION[] = "1.0.0";

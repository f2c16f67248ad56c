#pragma once

// Included before every source of the native fuzz build. The host's libraries are linked into
// each fuzz program, so their DLL import and export markings mean nothing here.
#define __declspec(attribute)

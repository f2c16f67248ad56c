#pragma once

#include "HostApi.h"
#include "Scene.h"

// The scene that ImageFilter::Max hands to every filter while the host runs; null ends it.
FLT_API void RegisterHostInterface(Interface* host);
FLT_API Interface* RegisteredHostInterface();

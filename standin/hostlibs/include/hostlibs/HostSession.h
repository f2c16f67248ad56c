#pragma once

#include "HostApi.h"
#include "Scene.h"

// The scene that ImageFilter::Max hands to every filter while the host runs; null ends it.
FLT_API void RegisterHostInterface(Interface* host);
FLT_API Interface* RegisteredHostInterface();

// A scene of the calling thread's own, which Max hands to filters on that thread instead of the
// host's: a host that renders on several threads at once gives each render its own scene.
// Null ends it.
FLT_API void RegisterThreadHostInterface(Interface* host);
FLT_API Interface* RegisteredThreadHostInterface();

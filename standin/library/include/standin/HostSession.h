#pragma once

#include "Scene.h"
#include "standin/StandinApi.h"

// The scene that ImageFilter::Max hands to every filter while the host runs; null ends it.
STANDIN_API void RegisterHostInterface(Interface* host);
STANDIN_API Interface* RegisteredHostInterface();

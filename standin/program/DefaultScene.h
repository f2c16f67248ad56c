#pragma once

// The scene the program renders when it is given none, as JSON text.
const char* DefaultSceneJson();

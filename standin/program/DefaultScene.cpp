#include "program/DefaultScene.h"

// Three nodes stand still and Sphere01 crosses the frame in an arc over frames 0 to 11; a
// Tarnel filter marks Sphere01. Its stored block, written by hand in the filter's storage
// format (280 bytes, little-endian):
//   bytes   0-3    72 53 99 1d              tag 0x1D995372
//   bytes   4-263  "Sphere01", zero-filled  the node to mark
//   bytes 264-267  28 00 00 00              size 40 pixels
//   bytes 268-279  00 00 80 3f, 9a 99 59 3f, 00 00 00 00   colour 1.0, 0.85, 0.0 (yellow)
const char* DefaultSceneJson() {
    return R"json({
  "width": 640,
  "height": 480,
  "firstFrame": 0,
  "lastFrame": 11,
  "fieldRender": false,
  "background": { "top": [0.16, 0.2, 0.3], "bottom": [0.05, 0.05, 0.08] },
  "camera": {
    "projection": "perspective",
    "fieldOfView": 45,
    "position": [0, -170, 20],
    "target": [0, 0, 0]
  },
  "nodes": [
    { "name": "Box01", "radius": 26, "color": [0.85, 0.3, 0.25],
      "keys": [ { "frame": 0, "position": [-50, 30, -20] } ] },
    { "name": "Cylinder01", "radius": 22, "color": [0.3, 0.7, 0.4],
      "keys": [ { "frame": 0, "position": [45, 40, -5] } ] },
    { "name": "Cone01", "radius": 17, "color": [0.6, 0.4, 0.8],
      "keys": [ { "frame": 0, "position": [0, 80, -30] } ] },
    { "name": "Sphere01", "radius": 20, "color": [0.35, 0.55, 0.95],
      "keys": [
        { "frame": 0, "position": [-52, -20, -15] },
        { "frame": 6, "position": [0, -30, 32] },
        { "frame": 11, "position": [52, -20, -15] }
      ] }
  ],
  "filters": [
    { "class": "Tarnel",
      "settings": "7253991d 53706865 72653031 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 28000000 0000803f 9a99593f 00000000" }
  ]
}
)json";
}

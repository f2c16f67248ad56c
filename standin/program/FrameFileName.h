#pragma once

#include <string>

// The file of one rendered frame. Names sort in frame order over every frame a scene may have,
// -1,000,000 to 1,000,000, by their bytes and by the collations that ignore punctuation
// (Windows' and most locales'): letters and digits alone decide.
//   frame 0 and up:  "frame-p" and the frame in 7 digits        frame-p0000012.png
//   below 0:         "frame-n", the frame + 1,000,000 in 6 digits, then "_" and the frame
//                                                               frame-n999988_-12.png
std::string FrameFileName(int frame);

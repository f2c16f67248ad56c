// Compiled as the mingw code that uses Debian's header-only libraries is compiled: it finds
// them, and nothing else of the native include folder. glibc's headers there break the
// cross-built C++ library once multilib packages are installed.
#if __has_include(<features.h>)
#error "glibc's headers are visible to the mingw code"
#endif

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

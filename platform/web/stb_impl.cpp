// The stb libraries' code for the browser build: Debian's compiled stb is for
// the desktop, so the page compiles the same headers here, once.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_vorbis.h>

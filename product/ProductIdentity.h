#pragma once

// Every identity fact of the product, in one place. The resource script includes this file
// too, so the texts are plain macros there and typed constants for the C++ code.

#define TARNEL_CLASS_NAME "Tarnel"
#define TARNEL_CATEGORY "Image Filter"
#define TARNEL_PRODUCT_NAME "Tarnel Generator"
#define TARNEL_FILE_DESCRIPTION "Tarnel image filter: marks a scene node on every frame"
#define TARNEL_INTERNAL_NAME "TRNL"
#define TARNEL_FILE_NAME TARNEL_INTERNAL_NAME ".FLT"

// The version as numbers for the version resource; its text is made from them.
#define TARNEL_VERSION_MAJOR 1
#define TARNEL_VERSION_MINOR 0
#define TARNEL_TEXT_OF(token) #token
#define TARNEL_TEXT_OF_VALUE(macro) TARNEL_TEXT_OF(macro)
#define TARNEL_VERSION_NUMBER                                                                      \
    TARNEL_TEXT_OF_VALUE(TARNEL_VERSION_MAJOR) "." TARNEL_TEXT_OF_VALUE(TARNEL_VERSION_MINOR)
#define TARNEL_VERSION_TEXT "Version " TARNEL_VERSION_NUMBER

#define TARNEL_COMPANY_NAME "The Tarnel developers"
#define TARNEL_AUTHOR_LINE "Written by the Tarnel developers"
#define TARNEL_RIGHTS_LINE "(c) 2026 " TARNEL_COMPANY_NAME
#define TARNEL_WEB_ADDRESS "https://tarnel.example.org"

#define TARNEL_ABOUT_DIALOG 101
#define TARNEL_CONTROL_DIALOG 102
#define TARNEL_LOGO_BITMAP 201

#ifndef RC_INVOKED

#include <cstdint>

constexpr std::uint32_t MARKER_CLASS_ID_A = 0x1D995372;
constexpr std::uint32_t MARKER_CLASS_ID_B = 0x43E956E9;

// What LibDescription tells the host: the product, then the rights notice.
#define TARNEL_LIBRARY_DESCRIPTION TARNEL_PRODUCT_NAME ", " TARNEL_RIGHTS_LINE

#endif

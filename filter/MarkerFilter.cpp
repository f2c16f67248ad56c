#include "filter/MarkerFilter.h"

#include <cstring>

#include "product/ProductIdentity.h"

MarkerFilter::MarkerFilter() {
    settings.tag = MARKER_CLASS_ID_A;
    // The whole field, not just its first byte: stored blocks then never carry stray memory.
    std::memset(settings.nodeName, 0, sizeof settings.nodeName);
    settings.size = 20;
    settings.color = Color(0.0f, 0.0f, 1.0f);
}

// The dialog-time members are null outside the control dialog, so nothing is held here.
MarkerFilter::~MarkerFilter() = default;

DWORD MarkerFilter::EvaluateConfigure() {
    return sizeof(MarkerSettings);
}

BOOL MarkerFilter::LoadConfigure(void* block) {
    if (block == nullptr) {
        return FALSE;
    }
    std::uint32_t tag;
    std::memcpy(&tag, block, sizeof tag);
    if (tag != settings.tag) {
        return FALSE;
    }
    std::memcpy(&settings, block, sizeof settings);
    // A stored name that fills its whole field reads as its first characters, so that no
    // reader of the name ever runs past the field.
    if (std::memchr(settings.nodeName, '\0', sizeof settings.nodeName) == nullptr) {
        settings.nodeName[NODE_NAME_LENGTH - 1] = '\0';
    }
    return TRUE;
}

BOOL MarkerFilter::SaveConfigure(void* block) {
    if (block == nullptr) {
        return FALSE;
    }
    std::memcpy(block, &settings, sizeof settings);
    return TRUE;
}

void MarkerFilter::SetNodeName(const char* text) {
    if (text == nullptr) {
        return;
    }
    // A longer name keeps what fits with its terminating zero.
    int length = 0;
    while (length < NODE_NAME_LENGTH - 1 && text[length] != '\0') {
        ++length;
    }
    std::memcpy(settings.nodeName, text, length);
    settings.nodeName[length] = '\0';
}

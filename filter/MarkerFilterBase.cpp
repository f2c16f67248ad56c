/*
 * Each getter returns a field of the one FilterIdentity record; the strings are pointers into it,
 * so callers must not free them.
 */
#include "filter/MarkerFilterBase.h"

#include "filter/FilterIdentity.h"

const char* MarkerFilterBase::Description() {
    return FilterIdentity.description;
}

const char* MarkerFilterBase::AuthorName() {
    return FilterIdentity.authorName;
}

const char* MarkerFilterBase::LegalNotice() {
    return FilterIdentity.legalNotice;
}

DWORD MarkerFilterBase::Version() {
    return FilterIdentity.version;
}

DWORD MarkerFilterBase::Capability() {
    return FilterIdentity.capability;
}

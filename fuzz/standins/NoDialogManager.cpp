#include "filter/MarkerFilter.h"

#include "support/Finding.h"

// The filter's two dialogs open through Windows' dialog manager, which a native run does not
// have: the fuzz targets never open them, so a call is a finding.

int MarkerFilter::ShowAbout(HWND) {
    Finding("the about dialog was opened");
}

BOOL MarkerFilter::ShowControl(HWND) {
    Finding("the control dialog was opened");
}

#pragma once

// The select-by-name dialog's template and its controls.
#define SELECT_BY_NAME_DIALOG "SELECTBYNAME"
#define IDC_SELECT_LABEL 100
#define IDC_SELECT_LIST 101

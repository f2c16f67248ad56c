#pragma once

// Control ids of the control dialog's template.
#define IDC_NODE_NAME 1001
#define IDC_BROWSE 1002
#define IDC_SIZE_EDIT 1003
#define IDC_SIZE_SPINNER 1004
#define IDC_COLOR_SWATCH 1005

// Dialogs that only the tests build: hosts for the reusable controls. Their ids lie apart
// from the program's own.
#ifndef VERINUM_TESTS_UI_TESTHOSTS_H
#define VERINUM_TESTS_UI_TESTHOSTS_H

#define IDD_BUTTON_HOST 900
#define IDC_HOST_FLAT 901
#define IDC_HOST_DEFAULT 902
#define IDC_HOST_TALL 903
#define IDC_HOST_EDIT 904

#define IDD_LINK_HOST 910
#define IDC_LINK_LEFT 911
#define IDC_LINK_CENTER 912
#define IDC_LINK_RIGHT 913
#define IDC_LINK_NOPREFIX 914
#define IDC_LINK_NOWRAP 915
#define IDC_LINK_EMPTY 916

#endif

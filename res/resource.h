// Numeric identifiers of every resource and control. Plain #defines: the resource compiler
// reads this header too.
#ifndef VERINUM_RES_RESOURCE_H
#define VERINUM_RES_RESOURCE_H

// Dialogs
#define IDD_ABOUTBOX 100
#define IDD_VERINUM_DIALOG 102

// Icons and the menu
#define IDR_MAINFRAME 128
#define IDR_MAINMENU 129
#define IDI_SMALLICON 131
#define IDI_CLEAR 132
#define IDI_PASTE 133
#define IDI_COPY 134
#define IDI_CUT 135
#define IDI_ABOUT 136
#define IDI_CHECK 145

// Issuer logos, 50 x 31 pixels at 100 % display scale: colour and grey
#define IDB_VISA 137
#define IDB_MASTERCARD 138
#define IDB_AMEX 139
#define IDB_DINERS 140
#define IDB_DISCOVER 141
#define IDB_JCB 142
#define IDB_JCB_GREY 146
#define IDB_MASTERCARD_GREY 147
#define IDB_AMEX_GREY 148
#define IDB_DINERS_GREY 149
#define IDB_DISCOVER_GREY 150
#define IDB_VISA_GREY 151
// Each logo again at 125, 150 and 200 % (63 x 39, 75 x 47 and 100 x 62 pixels): its id plus
// 1, 2 or 3 times this step, so the code finds a logo's size for a scale by arithmetic.
#define IDB_SCALE_STEP 1000

// Controls of the main dialog (1012 is not used)
#define IDC_NUMBER 1000
#define IDC_CUT 1001
#define IDC_COPY 1002
#define IDC_PASTE 1003
#define IDC_CLEAR 1004
#define IDC_ABOUT 1005
#define IDC_CHECK 1006
#define IDC_RESULT 1007
#define IDC_LOGO_VISA 1008
#define IDC_LOGO_MASTERCARD 1009
#define IDC_LOGO_AMEX 1010
#define IDC_LOGO_DINERS 1011
#define IDC_LOGO_DISCOVER 1013
#define IDC_LOGO_JCB 1014
#define IDC_BANNER 1016

// Controls of the About box
#define IDC_HOMELINK 1015

// Menu commands (32778 is not used)
#define ID_MENU_EXIT 32771
#define ID_MENU_ABOUT 32772
#define ID_MENU_CUT 32773
#define ID_MENU_COPY 32774
#define ID_MENU_PASTE 32775
#define ID_MENU_CLEAR 32776
#define ID_MENU_CHECK 32777
#define ID_MENU_ONLINEHELP 32779

#endif

// A dialog that only the hosting tests build: ActiveX items first, between other items and
// side by side, under classes that the tests stand in for or that no one registers.
#ifndef VERINUM_TESTS_UI_HOSTINGDIALOG_H
#define VERINUM_TESTS_UI_HOSTINGDIALOG_H

#define IDD_HOSTING 930
#define IDC_HOSTING_LEADING 931
#define IDC_HOSTING_BUTTON 932
#define IDC_HOSTING_MIDDLE 933
#define IDC_HOSTING_MISSING 934
#define IDC_HOSTING_TRAILING 935
#define IDC_HOSTING_LAST 936

#endif

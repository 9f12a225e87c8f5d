// The program's one application object; the platform's WinMain finds and runs it.
#include "app/CVerinumApp.h"

CVerinumApp theApp;

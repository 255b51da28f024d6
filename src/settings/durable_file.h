#pragma once

// A checked write's steps: those each system takes its own way come from the platform.
#include "platform/files/system_files.h"

#include <QString>

// The reason an errno value names, the same words on every system (Qt's qt_error_string
// takes a Win32 error code on Windows, where ENOSPC would read "Out of paper"). The four
// reasons Qt translates are translated as Qt does.
QString fileErrorText(int error);

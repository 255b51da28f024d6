#pragma once

#include <QString>

// The program's version as compiled in, from the project's version in CMake.
QString compiledVersion();

#pragma once

#include <QString>

// The program's version as compiled in, "1.0.0.36".
QString compiledVersion();

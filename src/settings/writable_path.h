#pragma once

#include <QString>

// Whether the program may change the file or folder at `path`. An entry whose owner has no
// write permission counts as read-only for everyone, the superuser included: the operator
// who made a settings file read-only meant it to stay as it is.
bool isWritablePath(const QString &path);

#include "platform/version.h"

QString compiledVersion()
{
    return QStringLiteral(VELORINA_VERSION);
}

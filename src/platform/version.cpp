/*
 * Hands out the version macro, which must be a string literal.
 */
#include "platform/version.h"

#include "version_number.h"

QString compiledVersion()
{
    return QStringLiteral(VELORINA_VERSION);
}

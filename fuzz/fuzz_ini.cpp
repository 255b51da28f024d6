// The INI reader and writer on arbitrary file bytes: no crash, and a written value reads
// back while the other keys keep theirs.
#include "settings/ini_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray section("Velorina");
    const QByteArray other("Velikost");
    const QByteArray key("HraCas");
    const QByteArray value("12:34.5");

    const auto before = IniFile::valueIn(content, section, other);
    const QByteArray written = IniFile::withValue(content, section, key, value);
    if (IniFile::valueIn(written, section, key) != value)
        std::abort();
    // The other key keeps its value. A lone carriage return, which no editor writes, may
    // change where a line ends once a line end is added after it, so it is left out here.
    const bool loneCarriageReturn = QByteArray(content).replace("\r\n", "").contains('\r');
    if (!loneCarriageReturn && IniFile::valueIn(written, section, other) != before)
        std::abort();
    return 0;
}

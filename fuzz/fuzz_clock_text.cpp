// Clock text parsing, formatting and correction on arbitrary text.
#include "clock/clock_text.h"
#include "clock/error.h"
#include "clock/time_correction.h"
#include "fuzz_text.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    try {
        CasTextNaDesetiny(text);
    } catch (const Error &) {
        // bad pieces are reported, never crash
    }

    // A corrected field text always parses, and a second correction finds nothing.
    if (text.size() == 7) {
        const Oprava once = OpravaCasu(text);
        const qint64 tenths = CasTextNaDesetiny(once.text);
        if (tenths < 0 || tenths > 59999)
            std::abort();
        if (OpravaCasu(once.text).selectionStart.has_value())
            std::abort();
    }

    // Any value formats into one cycle and parses back to the same point of it.
    if (size >= sizeof(qint64)) {
        qint64 value;
        std::memcpy(&value, data, sizeof value);
        const ClockText shown = DesetinyNaCasText(value, QStringLiteral(":"), QStringLiteral("."));
        if (shown.full.size() != 7 || CasTextNaDesetiny(shown.full) != wrapIntoCycle(value))
            std::abort();
    }
    return 0;
}

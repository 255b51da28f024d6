// The integer and flag forms of the settings file on arbitrary text.
#include "fuzz_text.h"
#include "settings/text_forms.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    if (const auto value = integerFromText(text)) {
        if (integerFromText(integerText(*value)) != value)
            std::abort();
    }
    flagFromText(text);
    return 0;
}

// The feed's HTTP request head on arbitrary bytes: a head it takes has a method, an absolute
// path without "?", and field names in lower case; nothing it reads crashes.
#include "feed/request_head.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray head(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<RequestHead> parsed = parseRequestHead(head);
    if (!parsed)
        return 0;
    if (parsed->method.isEmpty() || !parsed->path.startsWith('/') || parsed->path.contains('?'))
        std::abort();
    for (auto it = parsed->fields.cbegin(); it != parsed->fields.cend(); ++it) {
        if (it.key() != it.key().toLower() || it.key().isEmpty())
            std::abort();
    }
    parsed->keepAlive();
    parsed->wantsWebSocket();
    return 0;
}

// The remote's action body on arbitrary bytes: a request is either refused as bad JSON, or
// names a known action, or is an unknown action; a known action's name reads back as itself.
#include "feed/action_request.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const ActionRequest request = parseActionRequest(body);
    const bool known = request.action.has_value();
    if (known != (request.fault == ActionRequest::Fault::None))
        std::abort();
    if (known) {
        const QString name
            = QJsonDocument::fromJson(body).object().value(QLatin1String("action")).toString();
        if (actionName(*request.action) != name)
            std::abort();
    }
    return 0;
}

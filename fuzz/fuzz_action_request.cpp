// The remote's action body on arbitrary bytes: a request is either refused as bad JSON, or
// names a known action, or is an unknown action, or a match action with a bad value and a
// reason; a known action's name reads back as itself, and a match action taken here is one
// the board state takes too (an end, unless its id names no penalty).
#include "board/board_state.h"
#include "feed/action_request.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const ActionRequest request = parseActionRequest(body);
    const bool taken = request.fault == ActionRequest::Fault::None;
    if (taken != (request.action.has_value() != request.match.has_value()))
        std::abort();
    if ((request.fault == ActionRequest::Fault::BadValue) == request.reason.isEmpty())
        std::abort();
    if (request.action) {
        const QString name
            = QJsonDocument::fromJson(body).object().value(QLatin1String("action")).toString();
        if (actionName(*request.action) != name)
            std::abort();
    }
    if (request.match && !std::holds_alternative<PenaltyEndAction>(*request.match)) {
        BoardState state;
        if (!applyMatchAction(state, *request.match).isEmpty())
            std::abort();
    }
    return 0;
}

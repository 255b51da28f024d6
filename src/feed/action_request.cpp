#include "feed/action_request.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

ActionRequest parseActionRequest(const QByteArray &body)
{
    ActionRequest request;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    const QJsonValue action = document.object().value(QLatin1String("action"));
    if (error.error != QJsonParseError::NoError || !document.isObject() || !action.isString()) {
        request.fault = ActionRequest::Fault::BadJson;
        return request;
    }
    request.pin = document.object().value(QLatin1String("pin")).toString();
    request.token = document.object().value(QLatin1String("token")).toString().toLatin1();
    request.action = actionFromName(action.toString());
    if (!request.action)
        request.fault = ActionRequest::Fault::UnknownAction;
    return request;
}
